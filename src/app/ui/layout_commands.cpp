// List panel, window sizes, display modes and the panels that follow the
// display area's size.
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "ads/ad_panels.h"
#include "app/ui/about_box.h"
#include "app/ui/main_window.h"
#include "app/ui/splitter_bar.h"
#include "components/translate.h"
#include "platform/qt/window_frame.h"

namespace flickvane {
namespace {
constexpr int kListMinimumWidth = 237;
}  // namespace

int TMovie_Main::ListWidth() const { return Panel3->maximumWidth(); }

void TMovie_Main::SetListWidth(int width) { Panel3->setFixedWidth(std::max(kListMinimumWidth, width)); }

bool TMovie_Main::ListOnLeft() const { return mainLayout_->direction() == QBoxLayout::RightToLeft; }

void TMovie_Main::ShowHide1Click() {
  if (!state.ProgrammaticChange) {
    const bool nowVisible = Panel3->isHidden();
    Panel3->setVisible(nowVisible);
    // The display area keeps its size: the window grows or shrinks instead.
    if (!isMaximized()) resize(width() + (nowVisible ? ListWidth() : -ListWidth()), height());
    inifile.WriteBoolean("Settings\\ShowChannelList", nowVisible);
    JvxSplitter1->hide();
  }
  JvxSplitter1->setVisible(!Panel3->isHidden());
  ShowHide1->setText(
      QString::fromStdString(Translate(Panel3->isHidden() ? "Show Channels List" : "Hide Channels List")));
}

void TMovie_Main::AlignList(bool left) {
  // The splitter stays between the panel and the display area either way.
  mainLayout_->setDirection(left ? QBoxLayout::RightToLeft : QBoxLayout::LeftToRight);
}

void TMovie_Main::ListonRightSide1Click() {
  inifile.WriteInteger("Settings\\AlignChannelList", 0);
  AlignList(false);
}

void TMovie_Main::ListonLeftSide1Click() {
  inifile.WriteInteger("Settings\\AlignChannelList", 1);
  AlignList(true);
}

void TMovie_Main::SetPresetSize(int width, int height) {
  if (!Panel3->isHidden()) width += ListWidth();
  // Preset sizes count the frame and title bar; the minimum size still applies.
  const QSize frame = frameGeometry().size() - geometry().size();
  resize(width - frame.width(), height - frame.height());
}

void TMovie_Main::N320x2401Click() { SetPresetSize(320, 240); }
void TMovie_Main::N384x1Click() { SetPresetSize(384, 288); }
void TMovie_Main::N640x4801Click() { SetPresetSize(640, 480); }
void TMovie_Main::N768x5681Click() { SetPresetSize(800, 600); }

void TMovie_Main::FullMode1Click() {
  inifile.WriteInteger("Settings\\DisplayMode", 0);
  setMinimumSize(310, 275);
  RestoreTitleBar(this);
  if (state.SkinEnabled) ReskinWindow();
  FullMode1->setChecked(true);
}

void TMovie_Main::CompactMode1Click() {
  // The title bar comes off only when the program starts in this mode.
  inifile.WriteInteger("Settings\\DisplayMode", 1);
  setMinimumSize(310, 275);
  if (state.SkinEnabled) ReskinWindow();
  CompactMode1->setChecked(true);
}

void TMovie_Main::VFrame1Click() {
  inifile.WriteInteger("Settings\\DisplayMode", 2);
  setMinimumSize(240, 180);
  if (state.SkinEnabled) ReskinWindow();
  VFrame1->setChecked(true);
}

void TMovie_Main::AlwaysonTop1Click() {
  const bool onTop = AlwaysonTop1->isChecked();
  inifile.WriteBoolean("Settings\\AlwaysOnTop", onTop);
  Lumavex_AppSettings1->SetTopMost(onTop);
}

void TMovie_Main::display_panelMouseDown() {
  try {
    DragWindow(this);
  } catch (...) {
  }
}

void TMovie_Main::Panel3Resize() {
  try {
    Wait_Panel->move(Panel3->width() / 2 - Wait_Panel->width() / 2,
                     Panel3->height() / 3 - Wait_Panel->height() / 2);
  } catch (...) {
  }
  try {
    Wait_Panel3->move(Panel3->width() / 2 - Wait_Panel3->width() / 2,
                      Panel3->height() / 2 - Wait_Panel3->height() / 2);
  } catch (...) {
  }
}

void TMovie_Main::Panel6Resize() {
  try {
    Wait_Panel2->move(Panel6->width() / 2 - Wait_Panel2->width() / 2,
                      Panel6->height() / 2 - Wait_Panel2->height() / 2);
  } catch (...) {
  }
  try {
    const AdPanelSizes ad = AdPanelSizesForWidth(Panel6->width());
    AdPanel->resize(ad.adPanelWidth, ad.adPanelHeight);
    Panel22->setFixedHeight(ad.stripHeight);
    AdPanel_Movie->resize(ad.movieAdPanelWidth, ad.movieAdPanelHeight);
  } catch (...) {
  }
  try {
    // Below the centred wait panel.
    AdPanel->move(CentredLeft(Panel6->width(), AdPanel->width()),
                  AdPanelTop(Wait_Panel2->height(), Panel6->height(), AdPanel->height()));
  } catch (...) {
  }
  try {
    AdPanel_Movie->move(CentredLeft(display_panel->width(), AdPanel_Movie->width()), AdPanel_Movie->y());
  } catch (...) {
  }
}

void TMovie_Main::load_panelTimer() {
  // After Stop the cover stays and the timer keeps ticking until a new load.
  if (state.PlaybackStopped) return;
  load_panel->stop();
  Panel6->hide();
  AdPanel->hide();
  Panel22->show();
  // The video takes the keys, unless the user is typing somewhere.
  if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) WebBrowser1->FocusPage();
}

void TMovie_Main::ComboBox1Change() {
  // A new source chosen ends a movie that is still loading.
  BeginDisplayLoad();
  LoadListTimer->start();
}

void TMovie_Main::MenuItem20Click() {
  // Modal, but the event loop goes on: no handler runs inside another's wait.
  auto* box = new TAboutBox(this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  box->ShowFirstPage();
  box->open();
}

// The menus minimise without the tray notice: only a minimise by the window
// manager is the application-settings component's system command.
void TMovie_Main::MenuItem21Click() { showMinimized(); }

void TMovie_Main::MenuItem22Click() { close(); }

}  // namespace flickvane
