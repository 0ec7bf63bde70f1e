#pragma once

#include <functional>

namespace flickvane {

// Runs onQuit on the user-interface thread when the process receives SIGTERM
// or SIGINT (logout, kill, Ctrl+C). The signal handler only writes a byte
// into a pipe; a socket notifier in the event loop picks it up. Needs a
// QCoreApplication; call once.
void InstallQuitSignalHandlers(std::function<void()> onQuit);

}  // namespace flickvane
