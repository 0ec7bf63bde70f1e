// Creation, first show, close and destruction of the main window.
#include "app/ui/main_window.h"
#include "net/http_session.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QTabWidget>
#include <QTimer>
#include <exception>

#include "app/ui/application.h"
#include "app/ui/browser_slots.h"
#include "app/ui/splitter_bar.h"
#include "app/version_text.h"
#include "components/translate.h"
#include "platform/data_folders.h"
#include "platform/fpu_control.h"
#include "platform/log.h"
#include "platform/qt/qt_startup.h"
#include "platform/qt/window_frame.h"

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

}  // namespace

TMovie_Main::~TMovie_Main() {
  // A window destroyed without a close still ends every road first.
  lifetime_.Cancel();
  displayLoads_.Close();
  movieListLoads_.Close();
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

void TMovie_Main::FormCreate() {
  // Step 1 needs nothing: the store never flushes or reloads on its own.
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), false);
  // The system menu belongs to the window manager here; the same command sits
  // in the tray menu and the context menu.
  SetLogEnabled(inifile.ReadBoolean(kLogFile, false));
  AdPanel->hide();
  SetBrowserSilent(AdBrowser, true);
  SetBrowserSilent(AdBrowser_Movie, true);
  WriteLog("--- Flickvane - version 1.00 ---");
  WriteLog("--- Checking System ... ---");
  try {
    WriteLog("--- Operating System Found :  Windows " + GetWindowsVersionText());
  } catch (...) {
  }
  try {
    // Only the very first start sets this size; later starts keep the stored one.
    if (inifile.ReadBoolean(kSize, true)) {
      resize(735, 550);
      inifile.WriteBoolean(kSize, false);
    }
  } catch (...) {
  }
  const int storedSkin = inifile.ReadInteger(kUsedSkin, 0);
  if (storedSkin > 7 || storedSkin < -1) inifile.WriteInteger(kUsedSkin, 4);
  state.ProgrammaticChange = true;
  state.SkinEnabled = true;
  state.LanguageName = inifile.ReadString(kLanguage, "English");
  const int skin = inifile.ReadInteger(kUsedSkin, 4);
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
  switch (inifile.ReadInteger(kDisplayMode, 0)) {
    case 0:
      if (state.SkinEnabled) SwitchSkinEngine(true);
      FullMode1->setChecked(true);
      break;
    case 1:
      CompactMode1->setChecked(true);
      setMinimumSize(310, 275);
      RemoveTitleBar(this);
      break;
    case 2:
      VFrame1->setChecked(true);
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
}

void TMovie_Main::FormShow() {
  try {
    SetBrowserSilent(WebBrowser1, true);
  } catch (...) {
  }
  PaintBlack(display_panel);
  PaintBlack(Panel6);
  if (state.FormShowDone) return;
  state.FormShowDone = true;
  state.ProgrammaticChange = true;
  PaintBlack(display_panel);
  PaintBlack(Panel6);
  JvxSplitter1->hide();
  Panel3->setVisible(inifile.ReadBoolean(kShowChannelList, true));
  ShowHide1Click();
  if (inifile.ReadInteger(kAlignChannelList, 0) != 0)
    ListonLeftSide1Click();
  else
    ListonRightSide1Click();
  SetListWidth(inifile.ReadInteger(kChannelListWidth, 190));
  state.ProgrammaticChange = false;
  const bool onTop = inifile.ReadBoolean(kAlwaysOnTop, false);
  AlwaysonTop1->setChecked(onTop);
  Lumavex_AppSettings1->SetTopMost(onTop);
  LoadListTimer->start();
}

void TMovie_Main::FormClose() {
  inifile.WriteInteger(kChannelListWidth, ListWidth());
  inifile.Flush();
  try {
    FreeDocHostHandler();
  } catch (...) {
  }
}

void TMovie_Main::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A configuration error ends the show handler where it happened; the user
  // is told and the window stays.
  try {
    FormShow();
  } catch (const std::exception& e) {
    ReportHandlerError(e);
  }
}

void TMovie_Main::closeEvent(QCloseEvent* event) {
  closing_ = true;
  // Every road gives up at its next wait, and every request under way ends.
  displayLoads_.Close();
  lifetime_.Cancel();
  movieListLoads_.Close();
  SetFetchesClosed(true);
  // No timer's handler runs after the close: each would wait on a page or
  // the network for nothing.
  for (QTimer* timer : {LoadListTimer, Timer_movies, load_panel, AdPanelTimer, Timer_movie_ads, timer_wait,
                        timer_veetle_load})
    timer->stop();
  FormClose();
  event->accept();
  emit Closed();
}

std::unique_ptr<TMovie_Main> CreateMainWindow() {
  auto window = std::make_unique<TMovie_Main>();
  try {
    window->FormCreate();
  } catch (const std::exception& e) {
    ReportHandlerError(e);
  }
  return window;
}

}  // namespace flickvane
