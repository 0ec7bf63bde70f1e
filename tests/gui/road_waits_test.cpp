#include "platform/qt/road_waits.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QTest>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "net/fetch.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

QCoro::Task<> FetchRoad(std::string url, std::string* page, bool* done) {
  auto fetch = OffThread([url] { return GetFilefromURL(url, ""); });
  *page = co_await fetch;
  *done = true;
}

// A slow request must not stall the window: the road waits for it on a
// worker thread while a timer armed before the fetch fires on the GUI thread.
TEST(RoadWaitsTest, TimerFiresWhileARoadWaitsForASlowRequest) {
  std::atomic<bool> answered{false};
  httplib::Server server;
  server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    answered = true;
    res.set_content("slow page", "text/html");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  // The socket listens from bind on; the accept loop may start later.
  std::thread serving([&] { server.listen_after_bind(); });

  bool fired = false;
  bool answeredWhenFired = true;
  QTimer::singleShot(100, [&] {
    fired = true;
    answeredWhenFired = answered;
  });
  std::string page;
  bool done = false;
  StartRoad(FetchRoad("http://127.0.0.1:" + std::to_string(port) + "/slow", &page, &done));
  EXPECT_FALSE(done) << "the road went on at once, not inside the fetch";
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));

  server.stop();
  serving.join();
  EXPECT_EQ(page, "slow page");
  EXPECT_TRUE(fired);
  EXPECT_FALSE(answeredWhenFired);
}

QCoro::Task<> SleepRoad(unsigned ms, CancelToken token, int* outcome) {
  *outcome = co_await Sleep(ms, token) ? 1 : 0;
}

// A wait that is cancelled ends on the loop's next turn, not at its own
// time, and tells its road that it is no longer wanted; one that is not
// cancelled says so too.
TEST(RoadWaitsTest, ACancelledSleepEndsAtTheNextTurn) {
  CancelSource road;
  int cancelled = -1;
  StartRoad(SleepRoad(600000, road.Token(), &cancelled));
  QTest::qWait(20);
  EXPECT_EQ(cancelled, -1);
  road.Cancel();
  EXPECT_EQ(cancelled, -1) << "the road does not run inside the cancel";
  EXPECT_TRUE(QTest::qWaitFor([&] { return cancelled != -1; }, 5000));
  EXPECT_EQ(cancelled, 0);

  int kept = -1;
  StartRoad(SleepRoad(30, CancelSource().Token(), &kept));
  EXPECT_TRUE(QTest::qWaitFor([&] { return kept != -1; }, 5000));
  EXPECT_EQ(kept, 1);

  // Already cancelled: the road goes on at once, and is told so.
  int late = -1;
  StartRoad(SleepRoad(600000, road.Token(), &late));
  EXPECT_EQ(late, 0);
}

// The program hands back what its roads freed once they have settled: not
// while one runs (another ending beside it, or one starting in the quiet
// time, puts it off), and once after the last, not again until roads ran.
TEST(RoadWaitsTest, TheIdleActionRunsOnceTheRoadsHaveSettled) {
  constexpr unsigned kQuietMs = 150;
  int runs = 0;
  SetRoadsIdleAction(kQuietMs, [&] { ++runs; });
  struct Off {
    ~Off() { SetRoadsIdleAction(0, {}); }
  } off;

  CancelSource first;
  int firstOutcome = -1, beside = -1, later = -1;
  StartRoad(SleepRoad(600000, first.Token(), &firstOutcome));
  StartRoad(SleepRoad(10, CancelSource().Token(), &beside));
  EXPECT_TRUE(QTest::qWaitFor([&] { return beside != -1; }, 5000));
  QTest::qWait(3 * kQuietMs);
  EXPECT_EQ(runs, 0) << "a road still runs";

  first.Cancel();
  CancelSource next;
  StartRoad(SleepRoad(600000, next.Token(), &later));
  QTest::qWait(3 * kQuietMs);
  EXPECT_EQ(runs, 0) << "a road started in the quiet time";

  next.Cancel();
  EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 5000));
  QTest::qWait(3 * kQuietMs);
  EXPECT_EQ(runs, 1);
}

QCoro::Task<> AskRoad(QMessageBox::StandardButton* answer) {
  *answer = co_await ShowMessageBox(nullptr, QMessageBox::Question, QStringLiteral("Flickvane"),
                                    QStringLiteral("Play the other mirror ?"), QMessageBox::Yes | QMessageBox::No);
}

// A real box (no test answer installed): the road waits for the user's press
// while the event loop goes on, and hears the button pressed.
TEST(RoadWaitsTest, AMessageBoxGivesTheButtonThePersonPressed) {
  for (const QMessageBox::StandardButton pressed : {QMessageBox::Yes, QMessageBox::No}) {
    auto answer = QMessageBox::NoButton;
    StartRoad(AskRoad(&answer));
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(answer, QMessageBox::NoButton) << "the road waits for the press";
    box->button(pressed)->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer != QMessageBox::NoButton; }, 5000));
    EXPECT_EQ(answer, pressed);
  }
}

QCoro::Task<> ChooseRoad(std::optional<std::string>* chosen, bool* done) {
  *chosen = co_await ChooseExistingFile(nullptr, QStringLiteral("Open subtitle"), QStringLiteral("*.srt"));
  *done = true;
}

// The real file dialog, chosen from or cancelled: the road hears the file.
TEST(RoadWaitsTest, TheFileDialogGivesTheChosenFileOrNothing) {
  testing::TempFolder folder;
  const std::string file = folder.File("talk.srt");
  testing::WriteFileBytes(file, "1\r\n");
  for (const bool accept : {true, false}) {
    std::optional<std::string> chosen;
    bool done = false;
    StartRoad(ChooseRoad(&chosen, &done));
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(done) << "the road waits for the choice";
    if (accept) {
      dialog->selectFile(QString::fromStdString(file));
      QMetaObject::invokeMethod(dialog, "accept");
    } else {
      dialog->reject();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(chosen, accept ? std::optional<std::string>(file) : std::nullopt);
  }
}

}  // namespace
}  // namespace flickvane
