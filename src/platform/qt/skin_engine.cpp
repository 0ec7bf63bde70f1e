/*
 * Restyles a form with one numbered skin at a time and can undo it. Apply paints the form's window
 * brush with the skin's gradient and gives the control sheet to each subtree of the form that
 * holds no unskinned widget. SetSheet records each styled widget's earlier sheet, and Remove puts
 * those sheets and the saved palette back. LoadSkin and SetActive decide when Apply or Remove
 * runs.
 */
#include "platform/qt/skin_engine.h"

#include <QLinearGradient>
#include <QMenu>
#include <QWidget>

namespace flickvane {
namespace {

bool Unskinned(const QWidget* widget) { return widget->property("tag").toInt() == SkinEngine::kUnskinnedTag; }

// Searches all descendants, so an unskinned widget nested deep inside still keeps every ancestor
// from taking a sheet.
bool HoldsUnskinned(const QWidget* widget) {
  for (const QWidget* child : widget->findChildren<QWidget*>())
    if (Unskinned(child)) return true;
  return false;
}

}  // namespace

SkinEngine::SkinEngine(QWidget* form, std::vector<Skin> store)
    : QObject(form), form_(form), store_(std::move(store)) {
  reskinTimer_.setSingleShot(true);
  reskinTimer_.setInterval(kReskinDelayMs);
  // RequestReskin restarts this single-shot timer, so requests 100 ms apart give one Apply 250 ms
  // after the last; an engine turned off meanwhile does nothing.
  connect(&reskinTimer_, &QTimer::timeout, this, [this] {
    if (active_) Apply();
  });
}

void SkinEngine::LoadSkin(int number) {
  if (number < 0 || number >= Count()) return;
  loaded_ = number;
  if (active_) Apply();
}

void SkinEngine::SetActive(bool on) {
  if (on == active_) return;
  active_ = on;
  if (on)
    Apply();
  else
    Remove();
}

void SkinEngine::RequestReskin() { reskinTimer_.start(); }

void SkinEngine::Apply() {
  if (!form_ || loaded_ < 0) return;
  const Skin& skin = store_[static_cast<size_t>(loaded_)];
  // The form's background is a palette brush: a style sheet on the form
  // would restyle the unskinned display area inside it as well. The control
  // rules go on every part of the form that holds no unskinned widget, popup
  // menus included.
  if (!formPalette_) formPalette_ = form_->palette();
  QLinearGradient gradient(0, 0, 0, 1);
  // ObjectMode maps 0..1 onto the bounds of the area being painted, so the top colour sits at the
  // form's top edge at any height.
  gradient.setCoordinateMode(QGradient::ObjectMode);
  gradient.setColorAt(0, QColor(QString::fromStdString(skin.formTop)));
  gradient.setColorAt(1, QColor(QString::fromStdString(skin.formBottom)));
  // Built from the pre-skin palette, so a later skin changes only the Window brush and never
  // builds on an earlier skin's.
  QPalette palette = *formPalette_;
  palette.setBrush(QPalette::Window, QBrush(gradient));
  form_->setPalette(palette);
  const QString controls = QString::fromStdString(skin.controlSheet);
  for (QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() && qobject_cast<QMenu*>(child) == nullptr) continue;  // dialogs
    SkinTree(child, controls);
  }
}

void SkinEngine::SkinTree(QWidget* widget, const QString& sheet) {
  if (Unskinned(widget)) return;
  // A clean subtree takes one sheet at its root, which then applies to its descendants; otherwise
  // the walk goes one level down, so a panel holding a tagged display and a button leaves the
  // display alone and styles the button.
  if (!HoldsUnskinned(widget)) return SetSheet(widget, sheet);
  for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) SkinTree(child, sheet);
}

void SkinEngine::SetSheet(QWidget* widget, const QString& sheet) {
  bool known = false;
  for (const auto& [styled, original] : styled_)
    if (styled == widget) known = true;
  // Only the first sheet is recorded, so after several re-skins Remove still restores the one from
  // before any skin.
  if (!known) styled_.emplace_back(widget, widget->styleSheet());
  if (widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
}

void SkinEngine::Remove() {
  reskinTimer_.stop();
  for (auto& [widget, original] : styled_)
    if (widget) widget->setStyleSheet(original);
  styled_.clear();
  if (form_ && formPalette_) form_->setPalette(*formPalette_);
  formPalette_.reset();
}

}  // namespace flickvane
