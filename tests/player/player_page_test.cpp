/*
 * Tests the player page text built from fixed pieces, the escaping of each inserted value, the
 * local files a player page may load, and the buffer files the pages are written to.
 * PlayerPageText swaps the site configuration for short known addresses and restores it
 * afterwards. BufferFiles points FLICKVANE_HOME at a per-process temporary folder so the test can
 * read back what is written.
 */
#include "player/player_page.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "net/sites.h"

namespace flickvane {
namespace {

namespace fs = std::filesystem;

// The piece lengths are pinned, so any change to the fixed page text fails here. The head must end
// inside the script's src attribute and the set-up must begin by closing it, because the player
// script address is placed between them.
TEST(PlayerPagePieces, HaveTheirFixedLengths) {
  using namespace player_page;
  const struct {
    std::string_view piece;
    size_t length;
  } rows[] = {{kHead, 205},      {kSetupStart, 219}, {kSetupEntries, 212}, {kVolume, 18},
              {kAutostart, 20},  {kImageStart, 10},  {kImageEnd, 2},       {kCaptionsStart, 36},
              {kCaptionsEnd, 8}, {kSkinStart, 9},    {kSkinEnd, 1},        {kEnd, 19}};
  for (const auto& row : rows) EXPECT_EQ(row.piece.size(), row.length) << row.piece;
  EXPECT_TRUE(kHead.ends_with("src=\""));
  EXPECT_TRUE(kSetupStart.starts_with("\"></script>"));
}

class PlayerPageText : public testing::Test {
 protected:
  // Saves the whole configuration first, because tests below overwrite further fields that
  // TearDown must also undo.
  void SetUp() override {
    saved_ = Sites();
    SiteConfig& s = MutableSitesForTest();
    s.PlayerScriptURL = "S";
    s.PlayerSwfURL = "W";
    s.PlayerSkinURL = "K";
    s.SubtitleBaseURL = "http://sub/";
  }
  void TearDown() override { MutableSitesForTest() = saved_; }
  SiteConfig saved_;
};

TEST_F(PlayerPageText, JoinsThePiecesOnOneLine) {
  const std::string head =
      "<html><BODY vLink=#FFFFFF aLink=#FFFFFF bgColor=#000000 leftMargin=0 topMargin=0 marginheight=\"0\" "
      "marginwidth=\"0\" style=\"overflow: hidden\" onContextMenu1=\"return false\"><script "
      "type=\"text/javascript\" src=\"S\"></script><table width=100% height=100%><tr><td><div "
      "id=\"container\" "
      "style=\"width:100%;height:100%\"></div></td></tr></table><script "
      "type=\"text/javascript\">jwplayer(\"container\").setup({\"players\": "
      "[{\"type\":\"flash\",\"src\":\"W\"}],"
      "\"width\": \"800\",\"height\": \"600\",\"dock\": \"true\", \"controlbar.position\": \"over\", "
      "\"controlbar.idlehide\": \"false\",\"backcolor\": \"000000\", \"frontcolor\": \"ffffff\", "
      "\"lightcolor\": "
      "\"3BB9FF\", \"provider\": \"http\",\"file\": \"http://v/a.mp4\",\"volume\": \"100\",\"autostart\": "
      "\"true\",";
  // Movie pages add this image entry and TV pages do not. A non-empty subtitle name adds a
  // captions entry whose file is the subtitle base address, then the name, then ".srt".
  const std::string image = "\"image\": \"http://v/a.jpg\",";
  const std::string captions = "\"plugins\": {\"captions-2\": {\"file\": \"http://sub/abc.srt\"}},";
  const std::string tail = "\"skin\": \"K\"});</script></html>";
  const struct {
    const char* name;
    std::string text, expected;
  } rows[] = {
      {"movie", MoviePlayerPageText("http://v/a.mp4", "http://v/a.jpg", ""), head + image + tail},
      {"movie+sub", MoviePlayerPageText("http://v/a.mp4", "http://v/a.jpg", "abc"),
       head + image + captions + tail},
      {"tv", TVPlayerPageText("http://v/a.mp4", ""), head + tail},
      {"tv+sub", TVPlayerPageText("http://v/a.mp4", "abc"), head + captions + tail},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.text, row.expected);
    // The whole page must stay on one line, with no carriage return or line feed.
    EXPECT_EQ(row.text.find_first_of("\r\n"), std::string::npos);
  }
}

TEST_F(PlayerPageText, EscapesEachValueForWhereItStands) {
  // A hostile page address must stay one string of the set-up script.
  const struct {
    const char* name;
    std::string file;
    std::string expectedInPage;
  } rows[] = {
      {"quote", "http://v/abc\"});document.title=\"INJECTED\";({\"a\":\".360.mp4",
       "\"file\": \"http://v/abc\\\"});document.title=\\\"INJECTED\\\";({\\\"a\\\":\\\".360.mp4\",\"volume\""},
      {"script end", "http://v/a</script><script>alert(1)</script>.mp4",
       "\"file\": \"http://v/a\\x3c/script>\\x3cscript>alert(1)\\x3c/script>.mp4\",\"volume\""},
      {"line breaks", "http://v/a\r\nb\xE2\x80\xA8" "c\xE2\x80\xA9.mp4",
       "\"file\": \"http://v/a\\r\\nb\\u2028c\\u2029.mp4\",\"volume\""},
      {"backslash", "http://v/a\\\".mp4", "\"file\": \"http://v/a\\\\\\\".mp4\",\"volume\""},
      {"harmless characters stay", "http://v/a b&c='d'>e\t.mp4?x=1&y=%22",
       "\"file\": \"http://v/a b&c='d'>e\t.mp4?x=1&y=%22\",\"volume\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string page = TVPlayerPageText(row.file, "");
    EXPECT_NE(page.find(row.expectedInPage), std::string::npos) << page;
    // The only script elements are the player script and the set-up script.
    size_t scripts = 0;
    for (size_t at = page.find("<script"); at != std::string::npos; at = page.find("<script", at + 1)) ++scripts;
    EXPECT_EQ(scripts, 2u);
  }
}

TEST_F(PlayerPageText, EscapesImageSubtitleAndConfiguredAddresses) {
  SiteConfig& s = MutableSitesForTest();
  // The player script address goes into an HTML attribute, so it is escaped with &quot; and &lt;.
  // The other configured addresses are escaped as script strings, like the file value.
  s.PlayerScriptURL = "file:///p/jw\"><script>x()</script>.js";
  s.PlayerSwfURL = "W\"";
  s.PlayerSkinURL = "K</script>";
  s.SubtitleBaseURL = "http://sub/\n";
  const std::string page = MoviePlayerPageText("F", "http://v/i\".jpg", "n\"");
  EXPECT_NE(page.find("src=\"file:///p/jw&quot;>&lt;script>x()&lt;/script>.js\"></script>"), std::string::npos);
  EXPECT_NE(page.find("\"src\":\"W\\\"\"}]"), std::string::npos);
  EXPECT_NE(page.find("\"image\": \"http://v/i\\\".jpg\","), std::string::npos);
  // The configured subtitle base ends in a newline, so its \n escape comes just before the
  // subtitle name.
  EXPECT_NE(page.find("{\"file\": \"http://sub/\\nn\\\".srt\"}"), std::string::npos);
  EXPECT_NE(page.find("\"skin\": \"K\\x3c/script>\"});</script></html>"), std::string::npos);
}

// The display browser admits these local files into a player page and no
// others: the script's companions lie in its own folder, and a script from the
// web brings no local file with it.
TEST_F(PlayerPageText, LocalFilesAreTheScriptAndItsCompanionsBesideIt) {
  using Strings = std::vector<std::string>;
  const struct {
    const char* name;
    std::string script;
    Strings files;
  } rows[] = {
      {"installed", "file:///opt/fv/bin/player/jwplayer.js",
       {"file:///opt/fv/bin/player/jwplayer.js", "file:///opt/fv/bin/player/streams.js",
        "file:///opt/fv/bin/player/hls.min.js"}},
      {"query and fragment", "file:///p/x/jw.js?v=2/3#a/b",
       {"file:///p/x/jw.js?v=2/3#a/b", "file:///p/x/streams.js", "file:///p/x/hls.min.js"}},
      {"from the web", "http://cdn.example/player/jwplayer.js", {}},
  };
  // For a file script the list is the address itself, with its query and fragment, then streams.js
  // and hls.min.js from the folder found before the query. A web address gives an empty list.
  for (const auto& row : rows) {
    MutableSitesForTest().PlayerScriptURL = row.script;
    EXPECT_EQ(PlayerPageLocalFiles(), row.files) << row.name;
  }
}

class BufferFiles : public testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() / ("flickvane-buffer-" + std::to_string(::getpid()));
    fs::create_directories(home_);
    setenv("FLICKVANE_HOME", home_.c_str(), 1);
  }
  void TearDown() override {
    // Gives the owner full rights back first, because one test makes the folder read-only and
    // remove_all could not delete inside it otherwise.
    fs::permissions(home_, fs::perms::owner_all);
    fs::remove_all(home_);
    unsetenv("FLICKVANE_HOME");
  }
  std::string Read(const std::string& name) {
    std::ifstream in(home_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path home_;
};

TEST_F(BufferFiles, SecondWriteReplacesTheFirst) {
  WriteMoviePlayerPage("http://v/a-very-long-address-of-the-first-video.mp4", "http://v/i.jpg", "subtitle");
  // The second, shorter page must replace the first file completely, with no tail of the longer
  // first page left over.
  WriteMoviePlayerPage("http://v/b.mp4", "", "");
  EXPECT_EQ(Read("bufferm"), MoviePlayerPageText("http://v/b.mp4", "", ""));
  WriteTVPlayerPage("http://v/c.mp4", "");
  EXPECT_EQ(Read("buffertv"), TVPlayerPageText("http://v/c.mp4", ""));
  // The buffer file is written without a UTF-8 byte order mark.
  EXPECT_NE(Read("buffertv").substr(0, 3), "\xEF\xBB\xBF");
}

TEST_F(BufferFiles, WriteFailureRaisesAnInputOutputError) {
  if (::geteuid() == 0) {
    // Root writes into read-only folders; a folder in the file's place fails for everyone.
    fs::create_directory(home_ / "bufferm");
  } else {
    // Read and execute only: the folder can be entered, but no file can be created in it.
    fs::permissions(home_, fs::perms::owner_read | fs::perms::owner_exec);
  }
  try {
    WriteMoviePlayerPage("http://v/a.mp4", "http://v/a.jpg", "");
    FAIL() << "no error";
  } catch (const IoError& e) {
    // The error message must name the full path of the buffer file.
    EXPECT_NE(std::string(e.what()).find((home_ / "bufferm").string()), std::string::npos) << e.what();
  }
  // Callers and the error report see it as a runtime error with a message.
  EXPECT_THROW(WriteBufferFile("bufferm", "x"), std::runtime_error);
}

TEST_F(BufferFiles, OnlyOurBufferAddressesAreBufferAddresses) {
  const std::string folder = "file://" + home_.string() + "/";
  const struct {
    std::string address;
    bool expected;
  } rows[] = {
      {folder + "bufferm", true},
      {folder + "buffertv", true},
      {BufferFileAddress("bufferm"), true},
      {folder + "buffertveval", false},
      {folder + "bufferm2", false},
      {folder + "sub/bufferm", false},
      {"file:///tmp/bufferm", false},
      {"file:///etc/passwd#bufferm", false},
      {"http://evil.example/" + home_.string() + "/bufferm", false},
      {folder + "bufferm?x=1", false},
      {"", false},
  };
  // Only the exact buffer names directly inside the home folder, under the file scheme, count.
  // Longer names, subfolders, other folders, a fragment or query, another scheme and the empty
  // address are all rejected.
  for (const auto& row : rows) EXPECT_EQ(IsBufferFileAddress(row.address), row.expected) << row.address;
}

}  // namespace
}  // namespace flickvane
