// The share buttons of the wait panel and "Like us on Facebook" on the cover.
#include <QBoxLayout>
#include <QFrame>
#include <QToolButton>

#include "ads/share_links.h"
#include "app/ui/main_window.h"
#include "net/sites.h"
#include "platform/qt/open_url.h"

namespace flickvane {
namespace {

// A 25 x 25 flat button in the service's colour.
QToolButton* MakeShareButton(QWidget* parent, const char* name, const char* hint, const char* glyph,
                             const char* colour) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QString::fromLatin1(hint));
  button->setText(QString::fromLatin1(glyph));
  button->setAutoRaise(true);
  button->setFixedSize(25, 25);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QToolButton { color: white; background: %1; border: 1px solid #202020; "
                                       "border-radius: 3px; font-weight: bold; }"
                                       "QToolButton:hover { border-color: #c0c0c0; }"
                                       "QToolButton:pressed { padding-top: 2px; }")
                            .arg(QLatin1String(colour)));
  return button;
}

// The buttons open their pages without asking anything back; a failure to
// open one is the desktop's to report.
void OpenShare(ShareService service, const std::string& shareText) {
  try {
    OpenInDefaultBrowser(ShareAddress(service, Sites(), shareText));
  } catch (...) {
  }
}

}  // namespace

void MainWindow::BuildShareButtons() {
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  row->addStretch(1);
  facebookShareButton = MakeShareButton(waitPanel, "FlatSpeedButton2", "Share with Facebook", "f", "#3b5998");
  twitterShareButton = MakeShareButton(waitPanel, "FlatSpeedButton1", "Share with Twitter", "t", "#1d9bf0");
  diggShareButton = MakeShareButton(waitPanel, "FlatSpeedButton3", "Share with Digg", "d", "#1b5891");
  stumbleUponShareButton =
      MakeShareButton(waitPanel, "FlatSpeedButton4", "Share with Stumble Upon", "su", "#eb4924");
  for (QToolButton* button :
       {facebookShareButton, twitterShareButton, diggShareButton, stumbleUponShareButton})
    row->addWidget(button);
  row->addStretch(1);
  static_cast<QBoxLayout*>(waitPanel->layout())->addLayout(row);
  // Room for the row under the three lines.
  waitPanel->resize(260, 130);

  // "Like us": a 66 x 30 picture button at the cover's top left, with a hand
  // cursor and a pressed look of its own.
  facebookLikeButton->setFixedSize(66, 30);
  facebookLikeButton->move(8, 10);
  facebookLikeButton->setCursor(Qt::PointingHandCursor);
  facebookLikeButton->setStyleSheet(
      QStringLiteral("QToolButton { color: white; background: #3b5998; border: 1px solid #2d4373; "
                     "border-radius: 3px; font-weight: bold; }"
                     "QToolButton:pressed { background: #2d4373; padding-top: 2px; }"));
}

void MainWindow::FacebookShareClicked() { OpenShare(ShareService::Facebook, nowPlaying.ShareText); }
void MainWindow::TwitterShareClicked() { OpenShare(ShareService::Twitter, nowPlaying.ShareText); }
void MainWindow::DiggShareClicked() { OpenShare(ShareService::Digg, nowPlaying.ShareText); }
void MainWindow::StumbleUponShareClicked() { OpenShare(ShareService::StumbleUpon, nowPlaying.ShareText); }

void MainWindow::FacebookLikeClicked() { OpenInDefaultBrowser(SocialPageAddress(Sites())); }

}  // namespace flickvane
