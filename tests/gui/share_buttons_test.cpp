// The share buttons of the wait panel and "Like us" on the cover.
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <stdexcept>

#include "gui/main_window_fixture.h"
#include "platform/qt/open_url.h"

namespace flickvane::testing {
namespace {

// Test fixture that swaps the real opening of web addresses for a hook, so each click is recorded
// in opened_ and can be made to fail with openFails_.
class ShareButtonsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The address is recorded before the throw, so a failed open still shows up in opened_.
    SetOpenUrlHookForTest([this](const std::string& address) {
      opened_.push_back(address);
      if (openFails_) throw std::runtime_error("no browser");
    });
  }
  // Clears the hook after the base teardown, so no later open can reach this fixture's members
  // after the fixture is gone.
  void TearDown() override {
    MainWindowTest::TearDown();
    SetOpenUrlHookForTest({});
  }
  std::vector<std::string> opened_;
  bool openFails_ = false;
};

TEST_F(ShareButtonsTest, ButtonsSitInARowOnTheWaitPanelWithTheirHints) {
  MainWindow& w = Start();
  w.waitPanel->show();
  Settle();
  const std::pair<QToolButton*, const char*> row[] = {{w.facebookShareButton, "Share with Facebook"},
                                                      {w.twitterShareButton, "Share with Twitter"},
                                                      {w.diggShareButton, "Share with Digg"},
                                                      {w.stumbleUponShareButton, "Share with Stumble Upon"}};
  // Starts below any x of zero or more, so the first button always passes and each later one must
  // sit strictly right of the one before it.
  int left = -1;
  for (const auto& [button, hint] : row) {
    SCOPED_TRACE(hint);
    EXPECT_EQ(button->parentWidget(), w.waitPanel);
    EXPECT_EQ(button->toolTip(), hint);
    EXPECT_EQ(button->size(), QSize(25, 25));
    EXPECT_TRUE(button->autoRaise());
    // Every button is compared with the Facebook button's y, which keeps all four on one row.
    EXPECT_EQ(button->y(), w.facebookShareButton->y());
    EXPECT_GT(button->x(), left);
    left = button->x();
    // Below the "Share with your friends" line.
    EXPECT_GT(button->y(), w.shareLabel->y());
  }
  EXPECT_EQ(w.facebookLikeButton->parentWidget(), w.coverPanel);
  EXPECT_EQ(w.facebookLikeButton->toolTip(), "Like us on Facebook");
  EXPECT_EQ(w.facebookLikeButton->geometry(), QRect(8, 10, 66, 30));
  EXPECT_EQ(w.facebookLikeButton->cursor().shape(), Qt::PointingHandCursor);
}

// One step of the share text; the steps run in order on a single window.
struct ShareState {
  const char* name;
  // An empty text skips the assignment, so the window's own text from startup stays.
  std::string text;  // "" keeps the start value
  std::vector<std::string> opened;
};

TEST_F(ShareButtonsTest, EachStateOfTheShareTextOpensTheFourAddresses) {
  const std::string site = "http://www.flickvane.localhost:8750/";
  const std::string share = "http://www.flickvane.localhost:8750/share.html";
  // Builds the four expected addresses for a share text, which goes in as is, spaces included,
  // with no encoding expected.
  const auto addresses = [&](const std::string& text) {
    return std::vector<std::string>{
        "http://www.facebook.localhost:8750/share.php?u=" + share + "&t=" + text,
        "http://twitter.localhost:8750/home?status=" + text,
        "http://digg.localhost:8750/submit?url=" + share + "&amp;title=" + text,
        "http://www.stumbleupon.localhost:8750/submit?url=" + share + "&amp;title=" + text};
  };
  const ShareState states[] = {
      {"at start", "", addresses("Watching latest Movies and TV Series with Flickvane " + site)},
      {"series list opened", "Watching TOP TV Series with Flickvane, " + site,
       addresses("Watching TOP TV Series with Flickvane, " + site)},
      {"episode mirrors built", "Watching Harbour Lights S01E02 with Flickvane, " + site,
       addresses("Watching Harbour Lights S01E02 with Flickvane, " + site)},
      {"movie started, translated", "Regarder Caf\xC3\xA9 Lumi\xC3\xA8re with Flickvane, " + site,
       addresses("Regarder Caf\xC3\xA9 Lumi\xC3\xA8re with Flickvane, " + site)},
  };
  MainWindow& w = Start();
  for (const ShareState& state : states) {
    SCOPED_TRACE(state.name);
    // Sets the window's share text the way that state would, before the four clicks.
    if (!state.text.empty()) w.nowPlaying.ShareText = state.text;
    // Cleared so each state is checked only against its own four opens, in click order.
    opened_.clear();
    for (QToolButton* button :
         {w.facebookShareButton, w.twitterShareButton, w.diggShareButton, w.stumbleUponShareButton})
      button->click();
    EXPECT_EQ(opened_, state.opened);
  }
}

TEST_F(ShareButtonsTest, LikeUsOpensTheSocialPage) {
  MainWindow& w = Start();
  QTest::mouseClick(w.facebookLikeButton, Qt::LeftButton);
  EXPECT_EQ(opened_, std::vector<std::string>{"http://www.facebook.localhost:8750/flickvane"});
}

// The share buttons ignore a failure to open; the picture has no such guard.
TEST_F(ShareButtonsTest, OpenFailuresAreIgnoredByTheShareButtonsOnly) {
  MainWindow& w = Start();
  // From here on the hook throws on every open.
  openFails_ = true;
  w.twitterShareButton->click();
  // The Twitter open threw, yet the share button shows no message.
  EXPECT_TRUE(messages_.empty());
  // The Like handler is called directly, so its exception reaches the test.
  EXPECT_THROW(w.FacebookLikeClicked(), std::runtime_error);
}

TEST_F(ShareButtonsTest, TenThousandCharacterShareTextGoesOutWhole) {
  MainWindow& w = Start();
  // 10000 characters, to check that the share text is not cut anywhere on its way to the address.
  w.nowPlaying.ShareText = std::string(10000, 'x');
  w.twitterShareButton->click();
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], "http://twitter.localhost:8750/home?status=" + std::string(10000, 'x'));
}

}  // namespace
}  // namespace flickvane::testing
