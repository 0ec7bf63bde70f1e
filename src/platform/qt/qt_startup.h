#pragma once

namespace flickvane {

// Environment the web engine needs before QApplication exists: as root,
// Chromium's sandbox cannot start, so it is switched off then (and only then).
void PrepareQtEnvironment();

}  // namespace flickvane
