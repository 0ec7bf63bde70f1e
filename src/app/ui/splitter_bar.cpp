/*
 * Draws a black 4-pixel bar. A left press records the pointer's global x and the width reported at
 * that moment. Each later move hands the handler that width and the pointer's offset; for example,
 * a press at 500 with width 200, then a move to 480, passes (200, -20).
 */
#include "app/ui/splitter_bar.h"

#include <QMouseEvent>

namespace flickvane {

SplitterBar::SplitterBar(QWidget* parent) : QFrame(parent) {
  setFixedWidth(4);
  setCursor(Qt::SplitHCursor);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
}

void SplitterBar::SetDragHandler(std::function<void(int, int)> handler) { onDrag_ = std::move(handler); }

void SplitterBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  pressX_ = event->globalPosition().toPoint().x();
  pressWidth_ = widthAtPress_ ? widthAtPress_() : 0;
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
  // The width is taken at the press, so each move is measured from the press, not from the
  // previous move.
  if (dragging_ && onDrag_) onDrag_(pressWidth_, event->globalPosition().toPoint().x() - pressX_);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

}  // namespace flickvane
