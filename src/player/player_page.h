#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace flickvane {

// A buffer file could not be created, written or closed; the message is the
// system's, with the file's path.
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kMovieBufferName = "bufferm";
inline constexpr const char* kTVBufferName = "buffertv";

// The fixed pieces of a player page, in page order. The page is one line:
// head, script address, set-up start, Flash player address, set-up entries,
// file address, volume, autostart, [image], [captions], skin, end.
namespace player_page {
inline constexpr std::string_view kHead =
    "<html><BODY vLink=#FFFFFF aLink=#FFFFFF bgColor=#000000 leftMargin=0 topMargin=0 marginheight=\"0\" "
    "marginwidth=\"0\" style=\"overflow: hidden\" onContextMenu1=\"return false\"><script "
    "type=\"text/javascript\" src=\"";
inline constexpr std::string_view kSetupStart =
    "\"></script><table width=100% height=100%><tr><td><div id=\"container\" "
    "style=\"width:100%;height:100%\"></div></td></tr></table><script "
    "type=\"text/javascript\">jwplayer(\"container\").setup({\"players\": [{\"type\":\"flash\",\"src\":\"";
inline constexpr std::string_view kSetupEntries =
    "\"}],\"width\": \"800\",\"height\": \"600\",\"dock\": \"true\", \"controlbar.position\": \"over\", "
    "\"controlbar.idlehide\": \"false\",\"backcolor\": \"000000\", \"frontcolor\": \"ffffff\", "
    "\"lightcolor\": "
    "\"3BB9FF\", \"provider\": \"http\",\"file\": \"";
inline constexpr std::string_view kVolume = "\",\"volume\": \"100\",";
inline constexpr std::string_view kAutostart = "\"autostart\": \"true\",";
inline constexpr std::string_view kImageStart = "\"image\": \"";
inline constexpr std::string_view kImageEnd = "\",";
inline constexpr std::string_view kCaptionsStart = "\"plugins\": {\"captions-2\": {\"file\": \"";
inline constexpr std::string_view kCaptionsEnd = ".srt\"}},";
inline constexpr std::string_view kSkinStart = "\"skin\": \"";
inline constexpr std::string_view kSkinEnd = "\"";
inline constexpr std::string_view kEnd = "});</script></html>";
}  // namespace player_page

// The page text, with the player addresses of Sites(). Every value is escaped
// for the place it stands in (the script address as an HTML attribute, the
// rest as JavaScript strings), so a hostile page address cannot end the
// string or the script element; values without quotes, backslashes, "<" or
// line breaks go in unchanged. An empty subtitle name leaves the captions out.
std::string MoviePlayerPageText(const std::string& file, const std::string& image,
                                const std::string& subtitle);
std::string TVPlayerPageText(const std::string& file, const std::string& subtitle);

// Creates or truncates the program folder's file name and writes text to it;
// throws IoError.
void WriteBufferFile(const std::string& name, const std::string& text);

// Write "bufferm" and "buffertv"; throw IoError.
void WriteMoviePlayerPage(const std::string& file, const std::string& image, const std::string& subtitle);
void WriteTVPlayerPage(const std::string& file, const std::string& subtitle);

// "file://" + the full path of the program folder's buffer file name.
std::string BufferFileAddress(const std::string& name);

// What the player script loads from its own folder when a video needs it (an
// HLS stream: the stream glue, then hls.js); the build puts them beside it.
inline constexpr std::array<std::string_view, 2> kPlayerScriptCompanions = {"streams.js", "hls.min.js"};

// The local files a player page loads (the player script and its companions
// when the script is a local file); the display browser admits no other
// local file into a page.
std::vector<std::string> PlayerPageLocalFiles();

// True only for the exact addresses of "bufferm" and "buffertv"; the display
// browser admits no other local file.
bool IsBufferFileAddress(const std::string& address);

}  // namespace flickvane
