// Creation, first show, close and destruction of the main window.
#include "app/ui/main_window.h"
#include "app/ui/history_tab.h"
#include "history/history_keeper.h"
#include "net/curl_library.h"
#include "net/http_session.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QTabWidget>
#include <QTimer>
#include <exception>

#include "app/ui/application.h"
#include "app/ui/settings_form.h"
#include "app/ui/browser_slots.h"
#include "app/ui/splitter_bar.h"
#include "app/version_text.h"
#include "components/translate.h"
#include "platform/data_folders.h"
#include "platform/fpu_control.h"
#include "platform/log.h"
#include "platform/qt/first_frame.h"
#include "platform/qt/qt_startup.h"
#include "platform/qt/road_waits.h"
#include "platform/qt/window_frame.h"
#include "series/mirror_road.h"

namespace flickvane {
namespace {

constexpr char kLogFile[] = "Settings\\LogFile";
constexpr char kSize[] = "Settings\\Size";
constexpr char kUsedSkin[] = "Settings\\UsedSkin";
constexpr char kLanguage[] = "Settings\\Language";
constexpr char kDisplayMode[] = "Settings\\DisplayMode";
constexpr char kShowChannelList[] = "Settings\\ShowChannelList";
constexpr char kAlignChannelList[] = "Settings\\AlignChannelList";
constexpr char kChannelListWidth[] = "Settings\\ChannelListWidth";
constexpr char kAlwaysOnTop[] = "Settings\\AlwaysOnTop";

// Precision 64 bits, round to nearest, every floating-point exception masked:
// page scripts and the web engine must never trap.
constexpr std::uint16_t kQuietFpuControlWord = 0x133F;

void PaintBlack(QWidget* widget) {
  widget->setAutoFillBackground(true);
  QPalette p = widget->palette();
  p.setColor(QPalette::Window, Qt::black);
  widget->setPalette(p);
}

void ReportHandlerError(const std::exception& e) {
  FlickvaneApplication::ReportError(QString::fromUtf8(e.what()));
}

// The HTTP library loads on a worker thread, so the first request finds it
// ready without the window having waited for it.
void OpenHttpLibraryInBackground() {
  RoadThreads().start([] {
    try {
      Curl();
    } catch (const std::exception&) {
      // The first request says so where the user sees it.
    }
  });
}

}  // namespace

MainWindow::~MainWindow() {
  // A window destroyed without a close still ends every road first.
  lifetime_.Cancel();
  displayLoads_.Close();
  if (movieListRoad) movieListRoad->Close();
  QApplication::instance()->removeEventFilter(this);
  SetFetchesClosed(false);
  // The browsers go with the window's children; none may keep the handler.
  FreeDocHostHandler();
  try {
    if (fpuWordSaved_) SetFpuControlWord(state.SavedFpuControlWord);
  } catch (...) {
  }
  // The configuration store writes the file once more as it goes.
}

void MainWindow::FormCreate() {
  // Step 1 needs nothing: the store never flushes or reloads on its own.
  listTabs->setTabVisible(listTabs->indexOf(liveChannelTab), false);
  // The system menu belongs to the window manager here; the same command sits
  // in the tray menu and the context menu.
  SetLogEnabled(configStore.ReadBoolean(kLogFile, false));
  mirrorRoad->SetTryNextMirror(configStore.ReadBoolean(kTryNextMirrorKey, false));
  coverAdPanel->hide();
  SetBrowserSilent(coverAdBrowser, true);
  SetBrowserSilent(stripAdBrowser, true);
  WriteLog("--- Flickvane - version 1.00 ---");
  WriteLog("--- Checking System ... ---");
  try {
    WriteLog("--- Operating System Found :  Windows " + GetWindowsVersionText());
  } catch (...) {
  }
  try {
    // Only the very first start sets this size; later starts keep the stored one.
    if (configStore.ReadBoolean(kSize, true)) {
      resize(735, 550);
      configStore.WriteBoolean(kSize, false);
    }
  } catch (...) {
  }
  const int storedSkin = configStore.ReadInteger(kUsedSkin, 0);
  if (storedSkin > 7 || storedSkin < -1) configStore.WriteInteger(kUsedSkin, 4);
  state.ProgrammaticChange = true;
  state.SkinEnabled = true;
  state.LanguageName = configStore.ReadString(kLanguage, "English");
  const int skin = configStore.ReadInteger(kUsedSkin, 4);
  if (skin < 0) {
    SwitchSkinEngine(false);
    state.SkinEnabled = false;
  } else {
    try {
      ApplySkin(skin);
    } catch (...) {
    }
    SwitchSkinEngine(true);
  }
  if (!WritesBesideProgram())
    WriteLog("Inf - The program folder is read-only; settings are kept in " + DataFolder(DataKind::Config));
  WriteLog("Inf - Setting Display Mode ...");
  switch (configStore.ReadInteger(kDisplayMode, 0)) {
    case 0:
      if (state.SkinEnabled) SwitchSkinEngine(true);
      fullModeAction->setChecked(true);
      break;
    case 1:
      compactModeAction->setChecked(true);
      setMinimumSize(310, 275);
      RemoveTitleBar(this);
      break;
    case 2:
      frameModeAction->setChecked(true);
      setMinimumSize(240, 180);
      break;
    default:
      break;  // no mode checked, the designed minimum size stays
  }
  if (state.SkinEnabled) ReskinWindow();
  try {
    state.SavedFpuControlWord = GetFpuControlWord();
    SetFpuControlWord(kQuietFpuControlWord);
    fpuWordSaved_ = true;
  } catch (...) {
  }
  try {
    CreateDocHostHandler();
  } catch (...) {
  }
  WriteLog("Inf - Display Mode Set.");
  // Once the log is on: a damaged history file is reported there too.
  historyTab->Keeper().Load();
}

void MainWindow::FormShow() {
  try {
    SetBrowserSilent(displayBrowser, true);
  } catch (...) {
  }
  PaintBlack(displayPanel);
  PaintBlack(coverPanel);
  if (state.FormShowDone) return;
  state.FormShowDone = true;
  state.ProgrammaticChange = true;
  PaintBlack(displayPanel);
  PaintBlack(coverPanel);
  listSplitter->hide();
  listPanel->setVisible(configStore.ReadBoolean(kShowChannelList, true));
  ShowHideListClicked();
  if (configStore.ReadInteger(kAlignChannelList, 0) != 0)
    ListOnLeftClicked();
  else
    ListOnRightClicked();
  SetListWidth(configStore.ReadInteger(kChannelListWidth, 190));
  state.ProgrammaticChange = false;
  const bool onTop = configStore.ReadBoolean(kAlwaysOnTop, false);
  alwaysOnTopAction->setChecked(onTop);
  appSettings->SetTopMost(onTop);
  loadListTimer->start();
}

void MainWindow::FormClose() {
  configStore.WriteInteger(kChannelListWidth, ListWidth());
  configStore.Flush();
  try {
    FreeDocHostHandler();
  } catch (...) {
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // What the first sight of the window does not need comes once it is on
  // screen: the web engine (started by the display's first page) and the
  // HTTP library. The display lies under the cover until then.
  if (!state.FormShowDone)
    AfterFirstFrame(this, [this] {
      // A window closed at once ends the program; nothing starts for it.
      if (closing_) return;
      OpenHttpLibraryInBackground();
      displayBrowser->PreparePage();
    });
  // A configuration error ends the show handler where it happened; the user
  // is told and the window stays.
  try {
    FormShow();
  } catch (const std::exception& e) {
    ReportHandlerError(e);
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  closing_ = true;
  // Every road gives up at its next wait, and every request under way ends.
  displayLoads_.Close();
  lifetime_.Cancel();
  movieListRoad->Close();
  SetFetchesClosed(true);
  // No timer's handler runs after the close: each would wait on a page or
  // the network for nothing.
  for (QTimer* timer :
       {loadListTimer, playerStylingTimer, uncoverTimer, playbackLeadTimer, waitPanelTimer, liveChannelLoadTimer})
    timer->stop();
  adRoad->Close();
  FormClose();
  event->accept();
  emit Closed();
}

std::unique_ptr<MainWindow> CreateMainWindow() {
  auto window = std::make_unique<MainWindow>();
  try {
    window->FormCreate();
  } catch (const std::exception& e) {
    ReportHandlerError(e);
  }
  return window;
}

}  // namespace flickvane
