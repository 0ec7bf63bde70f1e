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

std::string SubtitleNameFromLocation(const std::string& location) {
  return ExtractBetween(location + "@", "c=", "@");
}

}  // namespace flickvane
