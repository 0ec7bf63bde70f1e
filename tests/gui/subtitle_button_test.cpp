// "Load subtitle" on the real window, against an upload server on loopback.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QPushButton>
#include <QTimer>
#include <mutex>
#include <thread>

#include "gui/main_window_fixture.h"
#include "net/sites.h"
#include "platform/qt/file_dialog.h"
#include "player/player_page.h"
#include "support/encode_text.h"
#include "support/player_probe.h"
#include "support/await_road.h"

namespace flickvane::testing {
namespace {

// The product server's upload: records what arrives and names the copy ab12.
class UploadServer {
 public:
  UploadServer() {
    server_.Post("/upload.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (req.has_file("srt")) {
        contents_.push_back(req.get_file_value("srt").content);
        names_.push_back(req.get_file_value("srt").filename);
      }
      res.status = status_;
      if (status_ == 302) res.set_header("Location", location_);
    });
    // The stored copy, as the player fetches it from its local page. Every
    // upload is stored under the same name here, so none may be cached.
    server_.Get("/subtitles/ab12.srt", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      res.set_header("Access-Control-Allow-Origin", "*");
      res.set_header("Cache-Control", "no-store");
      res.set_content(contents_.empty() ? std::string() : contents_.back(), "application/x-subrip");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~UploadServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> Contents() {
    std::lock_guard<std::mutex> lock(mutex_);
    return contents_;
  }
  std::vector<std::string> Names() {
    std::lock_guard<std::mutex> lock(mutex_);
    return names_;
  }
  // How the next uploads are answered.
  void Answer(int status, const std::string& location = "") {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
    location_ = location;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> contents_;
  std::vector<std::string> names_;
  int status_ = 302;
  std::string location_ = "/done?c=ab12";
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

class SubtitleButtonTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    saved_ = Sites();
    // The built-in sites, whatever an earlier test left, with the product
    // server's subtitle and player addresses on the local server.
    UseSites(SiteConfig{});
    SiteConfig& sites = MutableSitesForTest();
    sites.SubtitleServerURL = server_.Url();
    sites.SubtitleRefererURL = server_.Url();
    sites.SubtitleBaseURL = server_.Url() + "/subtitles/";
    sites.PlayerSwfURL = server_.Url() + "/player/player.swf";
    sites.PlayerSkinURL = server_.Url() + "/player/bekle.zip";
    SetFileDialogAnswer([this](const QString& title, const QString& filter) -> std::optional<std::string> {
      ++dialogs_;
      title_ = title.toStdString();
      filter_ = filter.toStdString();
      return answer_;
    });
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    SetFileDialogAnswer({});
    UseSites(saved_);
  }

  // The video now playing, as a movie or episode leaves it.
  MainWindow& StartPlaying() {
    MainWindow& w = Start();
    w.nowPlaying.CurrentVideoAddress = server_.Url() + "/media/river.webm";
    return w;
  }

  // The page the display browser shows, as the engine has it.
  std::string PageText(MainWindow& w) {
    std::string text;
    testsupport::WaitFor(
        [&] {
          try {
            text = testsupport::RunScriptNow(*w.displayBrowser, "document.documentElement.outerHTML");
          } catch (...) {
            return false;
          }
          return text.find("jwplayer(") != std::string::npos;
        },
        10000);
    return text;
  }

  std::string File(const std::string& name, const std::string& content) {
    WriteFileBytes(home_.File(name), content);
    return home_.File(name);
  }

  UploadServer server_;
  SiteConfig saved_;
  std::optional<std::string> answer_;
  int dialogs_ = 0;
  std::string title_;
  std::string filter_;
};

const std::string kCue = "1\r\n00:00:00,100 --> 00:00:01,500\r\nHello\r\n";

TEST_F(SubtitleButtonTest, NothingPlayingShowsTheMessageAndNoDialog) {
  MainWindow& w = Start();
  QTest::mouseClick(w.loadSubtitleButton, Qt::LeftButton);
  WaitForRoads();
  EXPECT_EQ(messages_, std::vector<std::string>{"There is no video currently playing, please load a movie first "
                                                "and try again to add subtitle."});
  EXPECT_EQ(dialogs_, 0);
}

TEST_F(SubtitleButtonTest, CancelChangesNothing) {
  MainWindow& w = StartPlaying();
  const std::string address = w.displayBrowser->Address();
  QTest::mouseClick(w.loadSubtitleButton, Qt::LeftButton);
  WaitForRoads();
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(title_, "Choose the subtitle for the video being played now");
  EXPECT_EQ(filter_, "Subtitle files (*.srt)");
  EXPECT_TRUE(server_.Contents().empty());
  EXPECT_EQ(w.displayBrowser->Address(), address);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SubtitleButtonTest, UploadedFileRebuildsThePageWithItsCaptions) {
  MainWindow& w = StartPlaying();
  answer_ = File("talk.srt", kCue);
  QTest::mouseClick(w.loadSubtitleButton, Qt::LeftButton);
  WaitForRoads();
  EXPECT_EQ(server_.Contents(), std::vector<std::string>{kCue});
  EXPECT_EQ(server_.Names(), std::vector<std::string>{"talk.srt"});
  EXPECT_EQ(w.displayBrowser->Address(), BufferFileAddress("buffertv"));
  const std::string page = PageText(w);
  EXPECT_NE(page.find("\"file\": \"" + server_.Url() + "/media/river.webm\""), std::string::npos) << page;
  EXPECT_NE(page.find("\"captions-2\": {\"file\": \"" + server_.Url() + "/subtitles/ab12.srt\"}"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("\"image\""), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(home_.File("buffertv")));
  // The ad strip was restarted: its first reload comes 40 s later.
  EXPECT_EQ(w.adRoad->StripTimer().interval(), 40000);
  EXPECT_EQ(w.nowPlaying.CurrentVideoAddress, server_.Url() + "/media/river.webm");
  EXPECT_TRUE(messages_.empty());
}

// A file that holds no subtitle (empty, a picture chosen by mistake) is not
// sent; the video plays on and the user is told why.
TEST_F(SubtitleButtonTest, FilesThatAreNoSubtitleAreRefusedWithAMessage) {
  MainWindow& w = StartPlaying();
  const std::string address = w.displayBrowser->Address();
  const std::string binary("\x00\x01\xFF\xFE\r\n\x89PNG", 10);
  for (const auto& [name, content] : {std::pair{"empty.srt", std::string()}, std::pair{"binary.srt", binary}}) {
    answer_ = File(name, content);
    QTest::mouseClick(w.loadSubtitleButton, Qt::LeftButton);
    WaitForRoads();
    EXPECT_EQ(messages_,
              std::vector<std::string>{"This file holds no subtitles the player can show. Choose an SRT file."})
        << name;
    messages_.clear();
  }
  EXPECT_TRUE(server_.Contents().empty());
  EXPECT_EQ(w.displayBrowser->Address(), address);
}

// Subtitle files in the encodings their languages used reach the player as
// UTF-8 with the English language set, and it shows their cues as written.
TEST_F(SubtitleButtonTest, LegacyEncodedFilesShowTheirCuesAsWritten) {
  MainWindow& w = StartPlaying();
  struct Row {
    const char* fixture;
    const char* converter;
    std::string mark;
  };
  const Row rows[] = {
      {"russian.srt", "CP1251", ""},
      {"japanese.srt", "CP932", ""},
      {"greek.srt", "UTF-32LE", std::string("\xFF\xFE\0\0", 4)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fixture);
    const std::string original = ReadFileBytes(std::string(FLICKVANE_FIXTURES_DIR) + "/subtitles/" + row.fixture);
    ASSERT_FALSE(original.empty());
    answer_ = File(row.fixture, row.mark + testing::EncodeText(original, row.converter));
    QTest::mouseClick(w.loadSubtitleButton, Qt::LeftButton);
    WaitForRoads();
    EXPECT_TRUE(messages_.empty()) << ::testing::PrintToString(messages_);
    ASSERT_FALSE(server_.Contents().empty());
    EXPECT_EQ(server_.Contents().back(), original);
    // The first cue's text: the third line of the file.
    const size_t timing = original.find('\n') + 1;
    const size_t text = original.find('\n', timing) + 1;
    const std::string firstCue = original.substr(text, original.find('\n', text) - text);
    // The page before may still be on screen for a moment: wait for the
    // new one's cue.
    std::string shown;
    testsupport::WaitFor(
        [&] {
          try {
            shown = testsupport::RunScriptNow(
                *w.displayBrowser, testsupport::VideoScript("v.textTracks.length && v.textTracks[0].cues.length ? "
                                                            "v.textTracks[0].cues[0].text : ''"));
          } catch (...) {
            return false;
          }
          return shown == firstCue;
        },
        10000);
    EXPECT_EQ(shown, firstCue);
  }
}

// The name cannot end its quoted header value or add header lines.
TEST_F(SubtitleButtonTest, NameWithQuotesAndLineBreaksIsSentSafely) {
  MainWindow& w = StartPlaying();
  answer_ = File("say \"hi\"\nX-Injected: 1\r\n.srt", kCue);
  QTest::mouseClick(w.loadSubtitleButton, Qt::LeftButton);
  WaitForRoads();
  EXPECT_EQ(server_.Names(), std::vector<std::string>{"say %22hi%22X-Injected: 1.srt"});
  EXPECT_EQ(server_.Contents(), std::vector<std::string>{kCue});
  EXPECT_NE(PageText(w).find("/subtitles/ab12.srt"), std::string::npos);
}

TEST_F(SubtitleButtonTest, OversizedFileIsRefusedWithAMessage) {
  MainWindow& w = StartPlaying();
  const std::string address = w.displayBrowser->Address();
  answer_ = File("huge.srt", std::string(11 * 1024 * 1024, 'x'));
  QTest::mouseClick(w.loadSubtitleButton, Qt::LeftButton);
  WaitForRoads();
  EXPECT_EQ(messages_, std::vector<std::string>{"The subtitle file is larger than 10 MB and was not loaded."});
  EXPECT_TRUE(server_.Contents().empty());
  EXPECT_EQ(w.displayBrowser->Address(), address);
}

// A file gone between the dialog and the read reaches the error report; the
// page stays.
TEST_F(SubtitleButtonTest, UnreadableFileReachesTheErrorReport) {
  MainWindow& w = StartPlaying();
  const std::string address = w.displayBrowser->Address();
  answer_ = home_.File("gone.srt");
  QTest::mouseClick(w.loadSubtitleButton, Qt::LeftButton);
  WaitForRoads();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].rfind("Cannot open file \"" + home_.File("gone.srt") + "\".", 0), 0u) << messages_[0];
  EXPECT_TRUE(server_.Contents().empty());
  EXPECT_EQ(w.displayBrowser->Address(), address);
}

// A port that was just free, bound and closed again without listening.
int ClosedPort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return ntohs(address.sin_port);
}

// A failed upload leaves the video as it plays, without a new page, and says
// why in a message.
struct FailedUploadRow {
  const char* name;
  int status;            // the server's answer; 0: no server at all
  const char* location;  // of a 302
  const char* reason;
};

const FailedUploadRow kFailedUploads[] = {
    {"ServerDown", 0, "", "the server could not be reached"},
    {"FileTooLargeForTheServer", 413, "", "the file is too large for the server"},
    {"ServerError", 500, "", "the server reported an error"},
    {"AnswerNamesNoCopy", 302, "/done", "the answer could not be read"},
};

TEST_F(SubtitleButtonTest, FailedUploadsSaySoAndLeaveTheVideoPlaying) {
  MainWindow& w = StartPlaying();
  const std::string url = server_.Url();
  for (const FailedUploadRow& row : kFailedUploads) {
    MutableSitesForTest().SubtitleServerURL =
        row.status ? url : "http://127.0.0.1:" + std::to_string(ClosedPort());
    server_.Answer(row.status, row.location);
    const std::string address = w.displayBrowser->Address();
    answer_ = File("talk.srt", kCue);
    QTest::mouseClick(w.loadSubtitleButton, Qt::LeftButton);
    WaitForRoads();
    EXPECT_EQ(messages_, std::vector<std::string>{"The subtitles could not be loaded: " + std::string(row.reason) +
                                                  ". The video plays on without them."})
        << row.name;
    messages_.clear();
    EXPECT_EQ(w.displayBrowser->Address(), address) << row.name;
    EXPECT_EQ(w.nowPlaying.CurrentVideoAddress, url + "/media/river.webm") << row.name;
  }
}

}  // namespace
}  // namespace flickvane::testing
