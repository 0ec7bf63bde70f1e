/*
 * A QFrame that shows a plain-text failure message, with an optional "Try again" button. Show
 * fills in the text, stores the retry callback and shows the frame. Clear drops the callback and
 * hides the frame. The event filter clears the notice when the widget given to ClearWhenShown
 * appears. In floating mode, it keeps the frame centred whenever its parent is resized.
 */
#include "app/ui/failure_notice.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/translate.h"
#include "platform/qt/skin_engine.h"

namespace flickvane {

FailureNotice::FailureNotice(QWidget* parent, const char* name, bool floating)
    : QFrame(parent), floating_(floating) {
  // The object name also prefixes the label's and button's names.
  setObjectName(QString::fromLatin1(name));
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel(this);
  text_->setObjectName(objectName() + QStringLiteral("Text"));
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignCenter);
  // Plain text means that markup inside a failure message is shown as written and never rendered.
  text_->setTextFormat(Qt::PlainText);
  retry_ = new QPushButton(this);
  retry_->setObjectName(objectName() + QStringLiteral("Retry"));
  layout->addWidget(text_);
  layout->addWidget(retry_, 0, Qt::AlignHCenter);
  connect(retry_, &QPushButton::clicked, this, [this] {
    // The road starts anew and shows its own notice if it fails again.
    const std::function<void()> retry = onRetry_;
    Clear();
    if (retry) retry();
  });
  if (floating_) {
    // On the black display cover, whatever the skin.
    setProperty("tag", SkinEngine::kUnskinnedTag);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QFrame { background: #101010; border: 1px solid #606060; }"
                                 "QLabel { color: white; border: none; }"));
    setFixedWidth(320);
    // Floating mode needs a non-null parent: the filter is installed on it, and Centre measures
    // it.
    parent->installEventFilter(this);
  }
  hide();
}

void FailureNotice::Show(const std::string& text, std::function<void()> retry) {
  text_->setText(QString::fromStdString(text));
  retry_->setText(QString::fromStdString(Translate("Try again")));
  // Room for the caption in every skin's button padding.
  retry_->setMinimumWidth(retry_->fontMetrics().horizontalAdvance(retry_->text()) + 24);
  onRetry_ = std::move(retry);
  // With an empty std::function, the button is hidden, so there is nothing to retry.
  retry_->setVisible(static_cast<bool>(onRetry_));
  show();
  if (floating_) {
    // The frame takes its new size first, so that Centre works with the real width and height.
    adjustSize();
    Centre();
    raise();
  }
}

void FailureNotice::Clear() {
  onRetry_ = nullptr;
  hide();
}

// A hidden notice reports an empty string, even though the label still holds its last text.
std::string FailureNotice::Text() const { return isHidden() ? std::string() : text_->text().toStdString(); }

// Only the latest widget clears the notice; an earlier one stays filtered but no longer matches
// clearedBy_.
void FailureNotice::ClearWhenShown(QWidget* other) {
  clearedBy_ = other;
  other->installEventFilter(this);
}

bool FailureNotice::eventFilter(QObject* watched, QEvent* event) {
  if (watched == clearedBy_ && event->type() == QEvent::Show) Clear();
  if (watched == parentWidget() && event->type() == QEvent::Resize) Centre();
  // Events are never swallowed here; the watched widgets still get them.
  return QFrame::eventFilter(watched, event);
}

void FailureNotice::Centre() {
  if (!floating_ || !parentWidget()) return;
  // For example, a 640×480 parent and a 320×100 notice put the notice at (160, 190).
  move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 2);
}

}  // namespace flickvane
