#include "player/subtitles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "net/text_helpers.h"

namespace flickvane {

SubtitleFile ReadSubtitleFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_regular_file(path, error))
    throw SubtitleReadError("Cannot open file \"" + path + "\". " +
                            (error ? error.message() : std::string("It is not a readable file.")));
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) throw SubtitleReadError("Cannot open file \"" + path + "\". " + error.message());
  SubtitleFile file;
  if (size > kMaxSubtitleBytes) {
    file.tooLarge = true;
    return file;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SubtitleReadError("Cannot open file \"" + path + "\". " + std::strerror(errno));
  file.content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) throw SubtitleReadError("Cannot read file \"" + path + "\".");
  // The file may have grown since its size was taken.
  if (file.content.size() > kMaxSubtitleBytes) {
    file.content.clear();
    file.tooLarge = true;
  }
  return file;
}

bool LooksLikeSubtitle(const std::string& content) {
  // UTF-16 puts a zero byte beside every ASCII one; without them the arrow
  // and the time before it read the same in every encoding.
  std::string text;
  for (char c : content.substr(0, 64 * 1024))
    if (c != '\0') text += c;
  for (size_t arrow = text.find("-->"); arrow != std::string::npos; arrow = text.find("-->", arrow + 3)) {
    // "00:00:01,000 -->": a digit shortly before the arrow.
    const size_t from = arrow > 6 ? arrow - 6 : 0;
    for (size_t i = from; i < arrow; ++i)
      if (text[i] >= '0' && text[i] <= '9') return true;
  }
  return false;
}

std::string SubtitleNameFromLocation(const std::string& location) {
  return ExtractBetween(location + "@", "c=", "@");
}

}  // namespace flickvane
