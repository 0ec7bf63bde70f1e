/*
 * Adds "Copy video address" and "Open in external player" to the window's display menu. Each time
 * the menu opens, their captions are translated again and they are enabled only while
 * VideoOnDisplay holds. A trigger checks VideoOnDisplay again, then either copies the current
 * video address or reads the configured command. That command is split into words, turned into a
 * PlayerLaunch, and then started detached, handed to the default browser, or refused with a
 * warning box.
 */
#include "app/ui/external_player_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QProcess>

#include "app/ui/main_window.h"
#include "components/translate.h"
#include "net/fetch.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "platform/qt/open_url.h"
#include "player/external_player.h"

namespace flickvane {
namespace {

// These English captions are the initial texts and also the keys that Tr looks up on every
// showing.
constexpr const char* kCopyCaption = "Copy video address";
constexpr const char* kOpenCaption = "Open in external player";
// %1: the program the command names.
constexpr const char* kNotStarted = "The player %1 could not be started. Check the command in the settings.";
constexpr const char* kRefused = "The address of this video cannot be given to another player.";

// Translate works on std::string; the result is turned back into a QString for Qt.
QString Tr(const char* text) { return QString::fromStdString(Translate(text)); }

}  // namespace

PlayerLaunch PlayerLaunchForCommand(const QString& command, const VideoRequest& video) {
  std::vector<std::string> words;
  // Splitting happens in Qt, with no shell; for example, mpv --fs gives {"mpv", "--fs"}, and an
  // empty command gives no words.
  for (const QString& word : QProcess::splitCommand(command)) words.push_back(word.toStdString());
  return PlayerLaunchFor(words, video);
}

ExternalPlayerCommands::ExternalPlayerCommands(MainWindow& window) : QObject(&window), w_(window) {
  QMenu* menu = w_.displayMenu;
  // If no action is named N3, before stays null, and insertActions then adds the three items at
  // the end of the menu.
  QAction* before = nullptr;
  for (QAction* item : menu->actions())
    if (item->objectName() == QLatin1String("N3")) before = item;
  // The video's own commands stand together, after the window's sizes.
  QAction* separator = new QAction(menu);
  separator->setSeparator(true);
  separator->setObjectName(QStringLiteral("N9"));
  copyAddressAction = new QAction(QString::fromLatin1(kCopyCaption), menu);
  copyAddressAction->setObjectName(QStringLiteral("CopyVideoAddress1"));
  openPlayerAction = new QAction(QString::fromLatin1(kOpenCaption), menu);
  openPlayerAction->setObjectName(QStringLiteral("OpenExternalPlayer1"));
  menu->insertActions(before, {separator, copyAddressAction, openPlayerAction});
  // Run once here so that the captions and enabled state are right even before the first
  // aboutToShow.
  MenuShowing();

  connect(menu, &QMenu::aboutToShow, this, &ExternalPlayerCommands::MenuShowing);
  connect(copyAddressAction, &QAction::triggered, this, &ExternalPlayerCommands::CopyAddress);
  connect(openPlayerAction, &QAction::triggered, this, &ExternalPlayerCommands::OpenInPlayer);
}

void ExternalPlayerCommands::MenuShowing() {
  // Captions in the language chosen now; the menu was built before the
  // language file was read.
  copyAddressAction->setText(Tr(kCopyCaption));
  openPlayerAction->setText(Tr(kOpenCaption));
  // Both items share one condition: the remembered video and the browser's current address must
  // agree that a video plays.
  const bool plays = VideoOnDisplay(w_.nowPlaying, w_.displayBrowser->Address());
  copyAddressAction->setEnabled(plays);
  openPlayerAction->setEnabled(plays);
}

void ExternalPlayerCommands::CopyAddress() {
  // A shortcut or a script may trigger the item while the menu is closed.
  if (!VideoOnDisplay(w_.nowPlaying, w_.displayBrowser->Address())) return;
  // Only the bare address is copied; the referer stays behind.
  QApplication::clipboard()->setText(QString::fromStdString(w_.nowPlaying.CurrentVideoAddress));
}

void ExternalPlayerCommands::OpenInPlayer() {
  if (!VideoOnDisplay(w_.nowPlaying, w_.displayBrowser->Address())) return;
  const VideoRequest video{w_.nowPlaying.CurrentVideoAddress, w_.nowPlaying.CurrentVideoReferer,
                           kFetchUserAgent};
  // A missing key reads as an empty command, which PlayerLaunchFor can report as NoCommand.
  const QString command = QString::fromStdString(w_.configStore.ReadString(kExternalPlayerKey, ""));
  const PlayerLaunch launch = PlayerLaunchForCommand(command, video);
  // The web-address check comes before NoCommand, so the default browser below is never handed an
  // address that failed it.
  if (launch.refusal == LaunchRefusal::NotWebAddress || !IsWebVideoAddress(video.url)) {
    Warn(Tr(kRefused));
    return;
  }
  if (launch.refusal == LaunchRefusal::NoCommand) {
    // The desktop's own choice for the address; it takes no headers.
    OpenInDefaultBrowser(video.url);
    return;
  }
  QStringList arguments;
  for (const std::string& argument : launch.arguments) arguments << QString::fromStdString(argument);
  const QString program = QString::fromStdString(launch.program);
  // The program starts detached, with each argument passed as a single argument; for example, a
  // program named mpv that fails to start gives the warning with "mpv" quoted in it.
  if (!QProcess::startDetached(program, arguments))
    Warn(Tr(kNotStarted).arg(QLatin1Char('"') + program + QLatin1Char('"')));
}

// The message box's answer is thrown away; the box only tells the user.
void ExternalPlayerCommands::Warn(const QString& text) {
  (void)ShowMessageBox(&w_, QMessageBox::Warning, QApplication::applicationName(), text);
}

}  // namespace flickvane
