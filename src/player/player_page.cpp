/*
 * Assembles the movie and TV player pages from fixed pieces and escaped values, writes them to
 * buffer files, and recognises those files' addresses and the local files a page may load. Both
 * page builders share PageText and differ only in whether an image is given. Write failures
 * surface as IoError carrying the system's message and the path.
 */
#include "player/player_page.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "net/sites.h"
#include "net/text_helpers.h"
#include "platform/data_folders.h"
#include "platform/script_text.h"

namespace flickvane {
namespace {

std::string PageText(const std::string& file, const std::string* image, const std::string& subtitle) {
  using namespace player_page;
  const SiteConfig& sites = Sites();
  // The script address stands in an HTML attribute, every other value inside
  // a double-quoted string of the set-up script.
  std::string page;
  page += kHead;
  page += HtmlAttributeContent(sites.PlayerScriptURL);
  page += kSetupStart;
  page += JsStringContent(sites.PlayerSwfURL);
  page += kSetupEntries;
  page += JsStringContent(file);
  page += kVolume;
  page += kAutostart;
  // A null image, as the TV page passes, leaves the image entry out.
  if (image) {
    page += kImageStart;
    page += JsStringContent(*image);
    page += kImageEnd;
  }
  if (!subtitle.empty()) {
    page += kCaptionsStart;
    // The name is appended to the subtitle base address and kCaptionsEnd adds ".srt", so "abc"
    // loads base + "abc.srt".
    page += JsStringContent(sites.SubtitleBaseURL + subtitle);
    page += kCaptionsEnd;
  }
  page += kSkinStart;
  page += JsStringContent(sites.PlayerSkinURL);
  page += kSkinEnd;
  page += kEnd;
  return page;
}

[[noreturn]] void Fail(const char* what, const std::string& path, int error) {
  throw IoError(std::string(what) + " \"" + path + "\": " + std::strerror(error));
}

}  // namespace

std::string MoviePlayerPageText(const std::string& file, const std::string& image,
                                const std::string& subtitle) {
  return PageText(file, &image, subtitle);
}

std::string TVPlayerPageText(const std::string& file, const std::string& subtitle) {
  return PageText(file, nullptr, subtitle);
}

void WriteBufferFile(const std::string& name, const std::string& text) {
  const std::string path = DataPath(DataKind::Runtime, name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // Opening with "wb" truncates an existing file.
  if (!f) Fail("Cannot create file", path, errno);
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
  // Saved before fclose, which may change errno.
  const int writeError = errno;
  // A close failure is reported only after a good write; otherwise the write error is the one
  // reported.
  if (std::fclose(f) != 0 && written) Fail("Cannot close file", path, errno);
  if (!written) Fail("Cannot write file", path, writeError);
}

void WriteMoviePlayerPage(const std::string& file, const std::string& image, const std::string& subtitle) {
  WriteBufferFile(kMovieBufferName, MoviePlayerPageText(file, image, subtitle));
}

void WriteTVPlayerPage(const std::string& file, const std::string& subtitle) {
  WriteBufferFile(kTVBufferName, TVPlayerPageText(file, subtitle));
}

// Built on each call from DataPath, so it follows whatever path DataPath gives for Runtime.
std::string BufferFileAddress(const std::string& name) { return "file://" + DataPath(DataKind::Runtime, name); }

std::vector<std::string> PlayerPageLocalFiles() {
  const std::string& script = Sites().PlayerScriptURL;
  // Only a script address starting with "file:" counts as local; any other gives no files.
  if (script.rfind("file:", 0) != 0) return {};
  std::vector<std::string> files{script};
  // The script finds its companions beside itself, whatever query it was given.
  const std::string path = script.substr(0, script.find_first_of("?#"));
  // With no slash, rfind gives npos and adding 1 gives 0, so the folder is empty.
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  for (std::string_view name : kPlayerScriptCompanions) files.push_back(folder + std::string(name));
  return files;
}

namespace {

std::string PercentDecoded(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Decodes only a percent sign followed by two hex digits; a "%2" at the end or "%zz" is copied
    // as is.
    if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0) {
      // Example: "%20" becomes one space.
      out += char(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

bool IsBufferFileAddress(const std::string& address) {
  // The engine may report the path percent-encoded; a query or fragment makes
  // it another address, so the whole decoded text must match.
  const std::string decoded = PercentDecoded(address);
  return decoded == BufferFileAddress(kMovieBufferName) || decoded == BufferFileAddress(kTVBufferName);
}

}  // namespace flickvane
