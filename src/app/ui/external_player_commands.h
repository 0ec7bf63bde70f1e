#pragma once

#include <QObject>
#include <QString>

class QAction;

namespace flickvane {

class MainWindow;
struct PlayerLaunch;
struct VideoRequest;

// The configuration key of the command that "Open in external player" runs
// (empty: the desktop's default for the address).
inline constexpr char kExternalPlayerKey[] = "Settings\\ExternalPlayer";

// The user's command text split into words (blanks separate them, double
// quotes group them, three double quotes stand for one), without running any
// shell, then the launch for video.
PlayerLaunch PlayerLaunchForCommand(const QString& command, const VideoRequest& video);

// "Copy video address" and "Open in external player" in the display area's
// menu, enabled only while a video of ours plays. The address and its referer
// come from web pages: they reach another program only as single arguments
// of a program started directly, never through a shell.
class ExternalPlayerCommands : public QObject {
 public:
  // Adds the items to the window's display menu, before its first separator
  // after the window sizes; owned by the window.
  explicit ExternalPlayerCommands(MainWindow& window);

  QAction* copyAddressAction = nullptr;
  QAction* openPlayerAction = nullptr;

  void CopyAddress();
  void OpenInPlayer();

 private:
  void MenuShowing();
  void Warn(const QString& text);

  MainWindow& w_;
};

}  // namespace flickvane
