#pragma once

namespace flickvane {

// Environment the web engine needs before QApplication exists: as root,
// Chromium's sandbox cannot start, so it is switched off then (and only then).
void PrepareQtEnvironment();

// Lets WaitWithMessages and the fetch engine process Qt events while they wait.
void InstallQtMessagePump();

// The main window has closed (true) or a new one is open (false): while
// closing, every wait and fetch ends at once, so the process can end
// whatever the network does.
void SetApplicationClosing(bool closing);

}  // namespace flickvane
