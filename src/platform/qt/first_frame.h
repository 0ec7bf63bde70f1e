#pragma once

#include <functional>

class QWidget;

namespace flickvane {

// Runs work once the shown window has put its first frame on screen: what
// the first sight of the window does not need waits until the user sees it.
// Call it while the window is being shown (its showEvent); a window never
// exposed never runs the work. The work goes with the window.
void AfterFirstFrame(QWidget* window, std::function<void()> work);

}  // namespace flickvane
