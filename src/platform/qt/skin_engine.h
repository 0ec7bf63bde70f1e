#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace flickvane {

// The skinning engine: restyles a form, its controls and its popup menus
// with Qt style sheets from a store of skins addressed by number. Widgets
// whose "tag" property is 999, and everything inside them, keep their own
// look. The form's own dialogs are not skinned.
class SkinEngine : public QObject {
  Q_OBJECT

 public:
  // One stored skin: the form's background gradient (top and bottom colour)
  // and the style sheet of its controls.
  struct Skin {
    std::string formTop;
    std::string formBottom;
    std::string controlSheet;
  };

  SkinEngine(QWidget* form, std::vector<Skin> store);

  int Count() const { return static_cast<int>(store_.size()); }

  // Loads the skin of that number; a number outside the store loads nothing
  // and leaves the engine as it was. An active engine shows it at once.
  void LoadSkin(int number);
  int LoadedSkin() const { return loaded_; }

  // On: the loaded skin is shown. Off: the form gets its own look back.
  void SetActive(bool on);
  bool Active() const { return active_; }

  // Skins the form again 250 ms later, so controls made or moved meanwhile
  // are covered; requests within that time are one re-skin.
  void RequestReskin();
  bool ReskinPending() const { return reskinTimer_.isActive(); }

  static constexpr int kUnskinnedTag = 999;
  static constexpr int kReskinDelayMs = 250;

 private:
  void Apply();
  void Remove();
  void SkinTree(QWidget* widget, const QString& sheet);
  void SetSheet(QWidget* widget, const QString& sheet);

  QPointer<QWidget> form_;
  std::vector<Skin> store_;
  int loaded_ = -1;
  bool active_ = false;
  QTimer reskinTimer_;
  // Widgets the engine styled, with the style sheet each had before.
  std::vector<std::pair<QPointer<QWidget>, QString>> styled_;
  // The form's palette before the first skin.
  std::optional<QPalette> formPalette_;
};

}  // namespace flickvane
