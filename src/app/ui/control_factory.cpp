/*
 * Helpers that create Qt controls with a parent and an object name given as Latin-1 text, so that
 * Qt's parent ownership deletes each control with its parent. Panels can be painted black and
 * tagged so that skins leave them alone. Combo boxes come back with their first item selected. The
 * list wait panel is a raised box with a bold title line over a "Please wait..." line.
 */
#include "app/ui/control_factory.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace flickvane::controls {
void PaintBackground(QWidget* widget, const QColor& colour) {
  // Without auto-fill, a child widget does not paint its palette's Window colour, so the colour
  // set below would not show.
  widget->setAutoFillBackground(true);
  QPalette p = widget->palette();
  p.setColor(QPalette::Window, colour);
  widget->setPalette(p);
}

QFrame* MakePanel(QWidget* parent, const char* name, bool black) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameShape(QFrame::NoFrame);
  if (black) {
    PaintBackground(panel, Qt::black);
    // The "tag" property carries kUnskinnedTag, which the header says keeps this panel's black
    // look under every skin.
    panel->setProperty("tag", kUnskinnedTag);
  }
  return panel;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->addItems(items);
  // An empty list leaves the combo with no selection (-1); otherwise the first item is chosen.
  combo->setCurrentIndex(items.isEmpty() ? -1 : 0);
  return combo;
}

// A wait panel of a list tab: two lines on a framed box.
QFrame* MakeListWaitPanel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  panel->setAutoFillBackground(true);
  // The size is set by hand because the panel is not put into any layout here; 150 by 85 holds
  // until something else resizes it.
  panel->resize(150, 85);
  auto* layout = new QVBoxLayout(panel);
  auto* title = new QLabel(QStringLiteral("Retrieving streams"), panel);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  title->setAlignment(Qt::AlignCenter);
  auto* wait = new QLabel(QStringLiteral("Please wait..."), panel);
  wait->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  layout->addWidget(wait);
  return panel;
}

}  // namespace flickvane::controls
