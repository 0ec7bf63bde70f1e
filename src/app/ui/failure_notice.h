#pragma once

#include <QFrame>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace flickvane {

// Where a road that gave up tells the user why and offers to try again: a
// short text and a "Try again" button, hidden until a failure. In a layout
// it takes the place it is given; floating (over the display cover) it
// keeps itself centred in its parent.
class FailureNotice : public QFrame {
 public:
  // name: the object name; the label and button are name + "Text" and
  // name + "Retry".
  FailureNotice(QWidget* parent, const char* name, bool floating);

  // Shows text (already translated); retry runs on "Try again", which is
  // hidden when there is none.
  void Show(const std::string& text, std::function<void()> retry);
  void Clear();
  // Goes away whenever other is shown (a newer load's wait panel).
  void ClearWhenShown(QWidget* other);
  std::string Text() const;
  QPushButton* RetryButton() const { return retry_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Centre();

  QLabel* text_ = nullptr;
  QPushButton* retry_ = nullptr;
  std::function<void()> onRetry_;
  bool floating_ = false;
  QWidget* clearedBy_ = nullptr;
};

}  // namespace flickvane
