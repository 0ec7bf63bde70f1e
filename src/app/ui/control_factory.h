#pragma once

// Small makers of the window's controls, shared by the files that build them.
#include <QColor>
#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace flickvane::controls {

// Controls with this tag keep their own look under every skin.
inline constexpr int kUnskinnedTag = 999;

void PaintBackground(QWidget* widget, const QColor& colour);
// A frameless panel; black ones keep their look under every skin.
QFrame* MakePanel(QWidget* parent, const char* name, bool black);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);
QComboBox* MakeCombo(QWidget* parent, const char* name, const QStringList& items);
// A wait panel of a list tab: two lines on a framed box.
QFrame* MakeListWaitPanel(QWidget* parent, const char* name);

}  // namespace flickvane::controls
