#pragma once

#include <QFrame>
#include <functional>

namespace flickvane {

// The 4-pixel bar between the display area and the list panel. Dragging it
// reports how far the pointer moved since the press; the window turns that
// into the list panel's new width.
class SplitterBar : public QFrame {
 public:
  explicit SplitterBar(QWidget* parent);
  void SetDragHandler(std::function<void(int pressWidth, int deltaX)> handler);
  void SetWidthAtPress(std::function<int()> width) { widthAtPress_ = std::move(width); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void(int, int)> onDrag_;
  std::function<int()> widthAtPress_;
  bool dragging_ = false;
  int pressX_ = 0;
  int pressWidth_ = 0;
};

}  // namespace flickvane
