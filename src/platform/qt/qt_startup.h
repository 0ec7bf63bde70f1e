#pragma once

namespace flickvane {

// Environment the web engine needs before QApplication exists: as root,
// Chromium's sandbox cannot start, so it is switched off then (and only then);
// the engine's switches get one render process per site added to the user's
// own (ProgramChromiumFlags).
void PrepareQtEnvironment();

}  // namespace flickvane
