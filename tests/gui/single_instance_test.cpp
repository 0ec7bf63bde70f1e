// The real program as a process: one copy at a time, the About road beside a
// running copy, a clean end on SIGTERM, also while a fetch hangs.
#include <gtest/gtest.h>

#include <sstream>
#include <signal.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <filesystem>

#include "player/player_memory.h"
#include "support/raw_http_server.h"
#include "support/temp_folder.h"

namespace flickvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr char kShownMarker[] = "flickvane: main window shown";
// Generous limits: a web engine starts in each copy on a busy machine.
constexpr int kStartLimitMs = 60000;

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("FLICKVANE_HOME", QString::fromStdString(home_.Path().string() + "/"));
    // The lock lives here, away from a copy the user may be running.
    env_.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.Path().string()));
    env_.insert("QT_QPA_PLATFORM", "offscreen");
    env_.insert("FLICKVANE_REPORT_SHOWN", "1");
    if (!env_.contains("QTWEBENGINE_CHROMIUM_FLAGS"))
      env_.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  }

  void TearDown() override {
    for (auto& p : processes_) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(10000);
      }
    }
  }

  QProcess& Launch(const QStringList& args = {}) { return Start(QStringLiteral(FLICKVANE_BIN_DIR "/flickvane"), args); }

  QProcess& Start(const QString& program, const QStringList& args) {
    processes_.push_back(std::make_unique<QProcess>());
    QProcess& p = *processes_.back();
    p.setProcessEnvironment(env_);
    p.setReadChannel(QProcess::StandardError);
    p.start(program, args);
    EXPECT_TRUE(p.waitForStarted(10000));
    return p;
  }

  // The program with its own folder read-only, as for a user who may not
  // write there: a mount namespace of its own with the folder bound
  // read-only (root could write through mere permissions).
  QProcess& LaunchReadOnly() {
    const QString script = QStringLiteral(
        "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" || exit 77; exec \"$1/flickvane\"");
    return Start(QStringLiteral("unshare"), {"-m", "sh", "-c", script, "sh", QStringLiteral(FLICKVANE_BIN_DIR)});
  }

  // Waits until the program has written line to its standard error.
  static bool WaitForOutput(QProcess& p, const char* line) {
    QByteArray seen;
    QDeadlineTimer deadline(kStartLimitMs);
    while (!deadline.hasExpired() && p.state() == QProcess::Running) {
      p.waitForReadyRead(500);
      seen += p.readAllStandardError();
      if (seen.contains(line)) return true;
    }
    return false;
  }

  // Waits until the program reports its main window shown.
  static bool WaitShown(QProcess& p) { return WaitForOutput(p, kShownMarker); }

  static void ExpectCleanExit(QProcess& p) {
    ASSERT_TRUE(p.waitForFinished(kStartLimitMs));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
  }

  TempFolder home_;
  TempFolder runtime_;
  QProcessEnvironment env_;
  std::vector<std::unique_ptr<QProcess>> processes_;
};

TEST_F(ProgramTest, OneCopyRunsAboutBoxBesideItAndSigtermClosesCleanly) {
  QProcess& first = Launch();
  ASSERT_TRUE(WaitShown(first));

  QProcess& second = Launch();
  ExpectCleanExit(second);
  EXPECT_FALSE(second.readAllStandardError().contains(kShownMarker));
  // The second start brought the running window to the front.
  EXPECT_TRUE(WaitForOutput(first, "flickvane: raised by a second start"));
  // The About switch counts only as the first parameter.
  QProcess& third = Launch({"x", "/about"});
  ExpectCleanExit(third);
  EXPECT_EQ(first.state(), QProcess::Running);

  // "/about" in any letter case shows the box even while a copy runs.
  QProcess& about = Launch({"/AbOuT"});
  EXPECT_FALSE(about.waitForFinished(1500));
  about.terminate();
  ExpectCleanExit(about);

  first.terminate();
  ExpectCleanExit(first);
  EXPECT_NE(ReadFileBytes(home_.File("Flickvane.xml")).find("<ChannelListWidth>237</ChannelListWidth>"),
            std::string::npos);

  QProcess& again = Launch();
  ASSERT_TRUE(WaitShown(again));
  ::kill(static_cast<pid_t>(again.processId()), SIGINT);
  ExpectCleanExit(again);
}

// Closing the window while the movie list's fetch waits on a server that
// accepts and never answers: the process ends at once (not when the server
// lets go or the fetch times out), so the lock is free for the next start.
TEST_F(ProgramTest, ClosingDuringAHangingFetchEndsTheProcessAtOnce) {
  testsupport::RawHttpServer server([](const testsupport::RawRequest&) {
    testsupport::RawReply reply;
    reply.hang = true;
    return reply;
  });
  WriteFileBytes(home_.File("sites.ini"),
                 "[Sites]\nVideoNetworkURL=http://127.0.0.1:" + std::to_string(server.Port()) + "\n");
  for (const char* name : {"http_proxy", "HTTP_PROXY"}) env_.remove(name);

  QProcess& first = Launch();
  ASSERT_TRUE(WaitShown(first));
  // The list of the selected source loads a quarter of a second after the show.
  QDeadlineTimer deadline(kStartLimitMs);
  while (server.Requests().empty() && !deadline.hasExpired() && first.state() == QProcess::Running)
    QTest::qWait(20);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].RequestLine().rfind("POST /al_video.php", 0), 0u)
      << server.Requests()[0].RequestLine();

  first.terminate();  // SIGTERM closes the window as Close does
  ASSERT_TRUE(first.waitForFinished(2000));
  EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first.exitCode(), 0);

  QProcess& again = Launch();
  ASSERT_TRUE(WaitShown(again));
  again.terminate();
  ExpectCleanExit(again);
}

// Every regular file under folder, as paths relative to it.
std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), folder).generic_string());
  return files;
}

// The window's place and size as the registry stand-in keeps them.
std::string GeometryLines(const std::string& registry) {
  std::string lines;
  std::istringstream in(registry);
  for (std::string line; std::getline(in, line);)
    for (const char* key : {"_Width\"=", "_Height\"=", "_Top\"=", "_Left\"="})
      if (line.find(key) != std::string::npos) lines += line + "\n";
  return lines;
}

// Installed for another user: nothing may be written beside the program.
// The configuration, the window's geometry and the player's memory go to
// the user's configuration folder (and are read back at the next start),
// the log to the state folder, with one line saying where the settings are.
TEST_F(ProgramTest, ReadOnlyProgramFolderKeepsEverythingInTheUsersFolders) {
  const fs::path user = home_.Path() / "user";
  env_.remove("FLICKVANE_HOME");
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) env_.remove(name);
  env_.insert("HOME", QString::fromStdString(user.string()));
  const fs::path folder = user / ".config/flickvane";
  const fs::path config = folder / "Flickvane.xml";
  fs::create_directories(folder);
  WriteFileBytes(config.string(),
                 "<?xml version=\"1.0\"?><Configuration><Settings><LogFile>TRUE</LogFile>"
                 "<ChannelListWidth>250</ChannelListWidth></Settings></Configuration>");
  // The player's memory of an earlier run: volume and where a movie stopped.
  const std::string memory =
      "flickvane-player-memory 1\nvolume 0.55\nmuted 0\nresume 754.2 5400 http://videonet.localhost/movie/1\n";
  WriteFileBytes((folder / kPlayerMemoryName).string(), memory);

  QProcess& first = LaunchReadOnly();
  if (first.waitForFinished(3000) && first.exitCode() == 77) GTEST_SKIP() << "no mount namespace here";
  ASSERT_TRUE(WaitShown(first)) << first.readAllStandardError().toStdString();
  first.terminate();
  ExpectCleanExit(first);

  const std::string saved = ReadFileBytes(config.string());
  EXPECT_NE(saved.find("<ChannelListWidth>250</ChannelListWidth>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<Size>FALSE</Size>"), std::string::npos) << saved;
  const std::string log = ReadFileBytes((user / ".local/state/flickvane/Flickvane.log").string());
  EXPECT_NE(log.find("Inf - The program folder is read-only; settings are kept in " + folder.string() + "/"),
            std::string::npos)
      << log;
  const std::string registry = (folder / "registry/HKEY_CURRENT_USER.reg").string();
  const std::string geometry = GeometryLines(ReadFileBytes(registry));
  EXPECT_NE(geometry.find("_Width\"="), std::string::npos) << ReadFileBytes(registry);
  // Everything the run wrote in the home is in one of its XDG folders.
  for (const std::string& file : FilesUnder(user))
    EXPECT_TRUE(file.rfind(".config/flickvane/", 0) == 0 || file.rfind(".local/state/flickvane/", 0) == 0 ||
                file.rfind(".cache/flickvane/", 0) == 0)
        << file;

  // The next start reads what the first one saved and loses none of it.
  QProcess& again = LaunchReadOnly();
  ASSERT_TRUE(WaitShown(again));
  again.terminate();
  ExpectCleanExit(again);
  EXPECT_NE(ReadFileBytes(config.string()).find("<ChannelListWidth>250</ChannelListWidth>"), std::string::npos);
  EXPECT_EQ(GeometryLines(ReadFileBytes(registry)), geometry);
  EXPECT_EQ(ReadFileBytes((folder / kPlayerMemoryName).string()), memory);
}

}  // namespace
}  // namespace flickvane::testing
