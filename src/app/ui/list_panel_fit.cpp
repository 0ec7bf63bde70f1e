/*
 * An event filter, parented to the list panel, watches that panel's resizes. When the panel is
 * shorter than kCompactListPanelHeight, the filter hides the disclaimer and shrinks the buttons
 * panel to the top margin of its layout. Otherwise it shows the disclaimer and restores the full
 * height. Both heights are read once, at construction.
 */
#include "app/ui/list_panel_fit.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace flickvane {
namespace {

class ListPanelFit : public QObject {
 public:
  ListPanelFit(QWidget* listPanel, QWidget* buttonsPanel, QLabel* disclaimer)
      : QObject(listPanel),
        buttonsPanel_(buttonsPanel),
        disclaimer_(disclaimer),
        fullHeight_(buttonsPanel->minimumHeight()),
        // The buttons' own height: the disclaimer's margin above it.
        compactHeight_(buttonsPanel->layout() ? buttonsPanel->layout()->contentsMargins().top() : fullHeight_) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      // For example, a height of 400 is below 420, so the panel is compact.
      const bool compact = static_cast<QWidget*>(watched)->height() < kCompactListPanelHeight;
      disclaimer_->setVisible(!compact);
      buttonsPanel_->setFixedHeight(compact ? compactHeight_ : fullHeight_);
    }
    // Returning false lets the list panel handle its own resize as usual.
    return false;
  }

 private:
  QWidget* buttonsPanel_;
  QLabel* disclaimer_;
  int fullHeight_;
  int compactHeight_;
};

}  // namespace

void KeepListRowsVisible(QWidget* listPanel, QWidget* buttonsPanel, QLabel* disclaimer) {
  // The filter is owned by listPanel, so it is deleted along with the panel.
  listPanel->installEventFilter(new ListPanelFit(listPanel, buttonsPanel, disclaimer));
}

}  // namespace flickvane
