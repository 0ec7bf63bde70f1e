#pragma once

class QLabel;
class QWidget;

namespace flickvane {

// A short window (the 320x240 size, a small screen) leaves the list panel
// little height: below kCompactListPanelHeight the disclaimer under the
// buttons gives its room to the list, and comes back when there is room.
inline constexpr int kCompactListPanelHeight = 420;

void KeepListRowsVisible(QWidget* listPanel, QWidget* buttonsPanel, QLabel* disclaimer);

}  // namespace flickvane
