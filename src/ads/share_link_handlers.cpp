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

void TMovie_Main::BuildShareButtons() {
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  row->addStretch(1);
  FlatSpeedButton2 = MakeShareButton(Wait_Panel2, "FlatSpeedButton2", "Share with Facebook", "f", "#3b5998");
  FlatSpeedButton1 = MakeShareButton(Wait_Panel2, "FlatSpeedButton1", "Share with Twitter", "t", "#1d9bf0");
  FlatSpeedButton3 = MakeShareButton(Wait_Panel2, "FlatSpeedButton3", "Share with Digg", "d", "#1b5891");
  FlatSpeedButton4 =
      MakeShareButton(Wait_Panel2, "FlatSpeedButton4", "Share with Stumble Upon", "su", "#eb4924");
  for (QToolButton* button : {FlatSpeedButton2, FlatSpeedButton1, FlatSpeedButton3, FlatSpeedButton4})
    row->addWidget(button);
  row->addStretch(1);
  static_cast<QBoxLayout*>(Wait_Panel2->layout())->addLayout(row);
  // Room for the row under the three lines.
  Wait_Panel2->resize(260, 130);

  // "Like us": a 66 x 30 picture button at the cover's top left, with a hand
  // cursor and a pressed look of its own.
  JvImage5->setFixedSize(66, 30);
  JvImage5->move(8, 10);
  JvImage5->setCursor(Qt::PointingHandCursor);
  JvImage5->setStyleSheet(
      QStringLiteral("QToolButton { color: white; background: #3b5998; border: 1px solid #2d4373; "
                     "border-radius: 3px; font-weight: bold; }"
                     "QToolButton:pressed { background: #2d4373; padding-top: 2px; }"));
}

void TMovie_Main::FlatSpeedButton2Click() { OpenShare(ShareService::Facebook, state.ShareText); }
void TMovie_Main::FlatSpeedButton1Click() { OpenShare(ShareService::Twitter, state.ShareText); }
void TMovie_Main::FlatSpeedButton3Click() { OpenShare(ShareService::Digg, state.ShareText); }
void TMovie_Main::FlatSpeedButton4Click() { OpenShare(ShareService::StumbleUpon, state.ShareText); }

void TMovie_Main::JvImage5Click() { OpenInDefaultBrowser(SocialPageAddress(Sites())); }

}  // namespace flickvane
