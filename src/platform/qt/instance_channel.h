#pragma once

#include <QObject>
#include <functional>
#include <string>

class QLocalServer;

namespace flickvane {

// How a second start reaches the copy that runs: the running copy listens on
// a local socket (private to the user) beside its single-instance lock, and
// a second start asks it there to bring its window to the front.
class InstanceChannel : public QObject {
 public:
  // Listens on socketPath; onRaise runs on the UI thread for every request.
  InstanceChannel(const std::string& socketPath, std::function<void()> onRaise);
  ~InstanceChannel() override;

  // Asks the copy listening on socketPath to raise its window; false when
  // none answered within timeoutMs.
  static bool AskToRaise(const std::string& socketPath, int timeoutMs);

  // The socket's path for a lock file "<name>.lock": "<name>.socket" beside it.
  static std::string SocketPathFor(const std::string& lockFilePath);

 private:
  QLocalServer* server_;
  std::function<void()> onRaise_;
};

}  // namespace flickvane
