// Keys the window sees before the focused control, dragging the window by
// its inside, and the panels that follow their size.
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

#include "app/ui/main_window.h"
#include "platform/qt/key_translation.h"

namespace flickvane {
namespace {

bool Contains(const std::vector<QWidget*>& surfaces, const QWidget* widget) {
  return std::find(surfaces.begin(), surfaces.end(), widget) != surfaces.end();
}

// The surface itself, or a caption lying directly on it (a tab's title, the
// disclaimer), moves the window; anything else in between keeps the press.
bool PressDragsWindow(const std::vector<QWidget*>& surfaces, const QWidget* surface, const QWidget* pressed) {
  if (pressed == nullptr || Contains(surfaces, pressed)) return true;
  return qobject_cast<const QLabel*>(pressed) != nullptr && pressed->parentWidget() == surface;
}

// A text field keeps the Ctrl keys it edits with (Ctrl+A selects its text,
// Ctrl+Z undoes): it claims them before any shortcut, as Qt asks it to.
bool TextFieldKeepsKey(QWidget* focus, const QKeyEvent& key) {
  if (focus == nullptr || !key.modifiers().testFlag(Qt::ControlModifier)) return false;
  if (!qobject_cast<QLineEdit*>(focus) && !qobject_cast<QTextEdit*>(focus) &&
      !qobject_cast<QPlainTextEdit*>(focus) && !qobject_cast<QAbstractSpinBox*>(focus))
    return false;
  QKeyEvent question(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text());
  question.ignore();
  QApplication::sendEvent(focus, &question);
  return question.isAccepted();
}

}  // namespace

void MainWindow::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  // Ctrl is the only modifier that counts, so Ctrl+Shift+1 reads as Ctrl+1.
  if (modifiers.testFlag(Qt::ControlModifier)) {
    switch (key) {
      case Qt::Key_1:
        Size320x240Clicked();
        break;
      case Qt::Key_2:
        Size384x288Clicked();
        break;
      case Qt::Key_3:
        Size640x480Clicked();
        break;
      case Qt::Key_4:
        Size800x600Clicked();
        break;
      case Qt::Key_A:
        ShowHideListClicked();
        break;
      default:
        break;
    }
  }
  if (key == kKeyGraveTilde) {
    // Frame and full mode swap; compact mode has no way out by key.
    if (frameModeAction->isChecked()) {
      fullModeAction->setChecked(true);
      FullModeClicked();
    } else if (fullModeAction->isChecked()) {
      frameModeAction->setChecked(true);
      FrameModeClicked();
    }
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      // An unhandled key travels up through the parents; act on its first
      // delivery only, to the focused control (or the window itself).
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget == nullptr || widget->window() != this) break;
      QWidget* focus = QApplication::focusWidget();
      if (widget != (focus != nullptr ? focus : this)) break;
      const auto* key = static_cast<QKeyEvent*>(event);
      if (!TextFieldKeepsKey(focus, *key)) FormKeyDown(TranslateKeyCode(*key), key->modifiers());
      // Enter on a line of the movie list plays it, as a double click does.
      if (widget == movieList && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
          key->modifiers() == Qt::NoModifier) {
        MovieListDoubleClicked();
        return true;
      }
      break;  // the key goes on to the focused control
    }
    case QEvent::MouseButtonPress: {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget == nullptr || !Contains(dragSurfaces_, widget)) break;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // The right button opens the context menu instead.
      if (mouse->button() == Qt::RightButton) break;
      // A press a control let pass (the share buttons' row, the wait panel
      // behind them) comes up to the surface under it; it is the control's,
      // never the start of a move.
      if (!PressDragsWindow(dragSurfaces_, widget, widget->childAt(mouse->position().toPoint()))) break;
      // The move starts once the pointer moves with the button held: asked
      // to move on a mere click, the window manager would wait for a release
      // that already came, and the window would follow the pointer.
      dragPressAt_ = mouse->globalPosition().toPoint();
      return true;
    }
    case QEvent::MouseMove: {
      if (!dragPressAt_) break;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (!mouse->buttons().testFlag(Qt::LeftButton)) {
        dragPressAt_.reset();
        break;
      }
      if ((mouse->globalPosition().toPoint() - *dragPressAt_).manhattanLength() < QApplication::startDragDistance())
        return true;
      dragPressAt_.reset();
      DisplayPanelPressed();
      return true;
    }
    case QEvent::MouseButtonRelease:
      dragPressAt_.reset();
      break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
      // A video waits under the cover and starts when it lifts.
      if (watched == coverPanel) displayBrowser->SetPlaybackHeld(!coverPanel->isHidden());
      break;
    case QEvent::Resize:
      if (watched == listPanel)
        ListPanelResized();
      else if (watched == coverPanel)
        CoverPanelResized();
      else if (watched == adStripPanel)
        AdStripResized();
      break;
    case QEvent::MouseButtonDblClick:
      // Anywhere in the list, also below its last line. The list never gets
      // the event: the play may wait for the network while the user picks
      // another line, and the list would then select this old line again.
      if (watched == movieList->viewport()) {
        event->accept();
        MovieListDoubleClicked();
        return true;
      }
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace flickvane
