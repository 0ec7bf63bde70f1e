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

int MainWindow::ListWidth() const { return listPanel->maximumWidth(); }

void MainWindow::SetListWidth(int width) { listPanel->setFixedWidth(std::max(kListMinimumWidth, width)); }

bool MainWindow::ListOnLeft() const { return mainLayout_->direction() == QBoxLayout::RightToLeft; }

void MainWindow::ShowHideListClicked() {
  if (!state.ProgrammaticChange) {
    const bool nowVisible = listPanel->isHidden();
    listPanel->setVisible(nowVisible);
    // The display area keeps its size: the window grows or shrinks instead.
    if (!isMaximized()) resize(width() + (nowVisible ? ListWidth() : -ListWidth()), height());
    configStore.WriteBoolean("Settings\\ShowChannelList", nowVisible);
    listSplitter->hide();
  }
  listSplitter->setVisible(!listPanel->isHidden());
  showHideListAction->setText(
      QString::fromStdString(Translate(listPanel->isHidden() ? "Show Channels List" : "Hide Channels List")));
}

void MainWindow::AlignList(bool left) {
  // The splitter stays between the panel and the display area either way.
  mainLayout_->setDirection(left ? QBoxLayout::RightToLeft : QBoxLayout::LeftToRight);
}

void MainWindow::ListOnRightClicked() {
  configStore.WriteInteger("Settings\\AlignChannelList", 0);
  AlignList(false);
}

void MainWindow::ListOnLeftClicked() {
  configStore.WriteInteger("Settings\\AlignChannelList", 1);
  AlignList(true);
}

void MainWindow::SetPresetSize(int width, int height) {
  if (!listPanel->isHidden()) width += ListWidth();
  // Preset sizes count the frame and title bar; the minimum size still applies.
  const QSize frame = frameGeometry().size() - geometry().size();
  resize(width - frame.width(), height - frame.height());
}

void MainWindow::Size320x240Clicked() { SetPresetSize(320, 240); }
void MainWindow::Size384x288Clicked() { SetPresetSize(384, 288); }
void MainWindow::Size640x480Clicked() { SetPresetSize(640, 480); }
void MainWindow::Size800x600Clicked() { SetPresetSize(800, 600); }

void MainWindow::FullModeClicked() {
  configStore.WriteInteger("Settings\\DisplayMode", 0);
  setMinimumSize(310, 275);
  RestoreTitleBar(this);
  if (state.SkinEnabled) ReskinWindow();
  fullModeAction->setChecked(true);
}

void MainWindow::CompactModeClicked() {
  // The title bar comes off only when the program starts in this mode.
  configStore.WriteInteger("Settings\\DisplayMode", 1);
  setMinimumSize(310, 275);
  if (state.SkinEnabled) ReskinWindow();
  compactModeAction->setChecked(true);
}

void MainWindow::FrameModeClicked() {
  configStore.WriteInteger("Settings\\DisplayMode", 2);
  setMinimumSize(240, 180);
  if (state.SkinEnabled) ReskinWindow();
  frameModeAction->setChecked(true);
}

void MainWindow::AlwaysOnTopClicked() {
  const bool onTop = alwaysOnTopAction->isChecked();
  configStore.WriteBoolean("Settings\\AlwaysOnTop", onTop);
  appSettings->SetTopMost(onTop);
}

void MainWindow::DisplayPanelPressed() {
  try {
    DragWindow(this);
  } catch (...) {
  }
}

void MainWindow::ListPanelResized() {
  try {
    movieListWaitPanel->move(listPanel->width() / 2 - movieListWaitPanel->width() / 2,
                     listPanel->height() / 3 - movieListWaitPanel->height() / 2);
  } catch (...) {
  }
  try {
    liveChannelWaitPanel->move(listPanel->width() / 2 - liveChannelWaitPanel->width() / 2,
                      listPanel->height() / 2 - liveChannelWaitPanel->height() / 2);
  } catch (...) {
  }
}

void MainWindow::AdStripResized() {
  stripAdPanel->move(CentredLeft(adStripPanel->width(), stripAdPanel->width()), stripAdPanel->y());
}

void MainWindow::CoverPanelResized() {
  try {
    waitPanel->move(coverPanel->width() / 2 - waitPanel->width() / 2,
                      coverPanel->height() / 2 - waitPanel->height() / 2);
  } catch (...) {
  }
  try {
    const AdPanelSizes ad = AdPanelSizesForWidth(coverPanel->width());
    coverAdPanel->resize(ad.adPanelWidth, ad.adPanelHeight);
    adStripPanel->setFixedHeight(ad.stripHeight);
    stripAdPanel->resize(ad.movieAdPanelWidth, ad.movieAdPanelHeight);
  } catch (...) {
  }
  try {
    // Below the centred wait panel.
    coverAdPanel->move(CentredLeft(coverPanel->width(), coverAdPanel->width()),
                  AdPanelTop(waitPanel->height(), coverPanel->height(), coverAdPanel->height()));
  } catch (...) {
  }
  try {
    stripAdPanel->move(CentredLeft(displayPanel->width(), stripAdPanel->width()), stripAdPanel->y());
  } catch (...) {
  }
}

void MainWindow::UncoverTimerFired() {
  // After Stop the cover stays and the timer keeps ticking until a new load.
  if (nowPlaying.PlaybackStopped) return;
  uncoverTimer->stop();
  playbackLeadTimer->stop();
  coverPanel->hide();
  coverAdPanel->hide();
  adStripPanel->show();
  // The video takes the keys, unless the user is typing somewhere.
  if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) displayBrowser->FocusPage();
}

void MainWindow::PlaybackLeadTimerFired() {
  // Only a cover that is about to lift: after Stop it stays.
  if (nowPlaying.PlaybackStopped || coverPanel->isHidden()) return;
  displayBrowser->StartHeldPage();
}

void MainWindow::MovieSourceChanged() {
  // A new source chosen ends a movie that is still loading.
  BeginDisplayLoad();
  loadListTimer->start();
}

void MainWindow::MovieSortChanged() {
  // A change of order by the user ends a movie that is still loading.
  BeginDisplayLoad();
  loadListTimer->start();
}

void MainWindow::AboutClicked() {
  // Modal, but the event loop goes on: no handler runs inside another's wait.
  auto* box = new TAboutBox(this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  box->ShowFirstPage();
  box->open();
}

// The menus minimise without the tray notice: only a minimise by the window
// manager is the application-settings component's system command.
void MainWindow::MinimizeClicked() { showMinimized(); }

void MainWindow::CloseClicked() { close(); }

}  // namespace flickvane
