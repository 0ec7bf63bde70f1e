#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "history/history_panel.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace flickvane {

class HistoryKeeper;
class MainWindow;

// The "History" tab of the list panel: the movies and episodes watched,
// newest first; a double click (or Enter) plays one again through its page.
// It builds its controls into the window's tabs, hears the display's player
// reports after the player memory does, and plays through the window's roads.
class WindowHistoryTab : public HistoryPanel {
 public:
  // Builds the tab after the ones already there and reads the history file.
  explicit WindowHistoryTab(MainWindow& window);
  ~WindowHistoryTab() override;

  void ShowLines(const std::vector<std::string>& lines) override;
  void ShowNotice(const std::string& text) override;
  void PlayMovie(const std::string& pageAddress, const std::string& title) override;
  void PlayEpisode(PlayedFrom group, const std::string& episodeAddress) override;

  HistoryKeeper& Keeper() { return *keeper_; }

  QWidget* tab = nullptr;             // `history_tab`
  QLabel* notice = nullptr;           // `history_notice`
  QListWidget* list = nullptr;        // `history_list`

 private:
  void Activated(QListWidgetItem* item);

  MainWindow& w_;
  std::unique_ptr<HistoryKeeper> keeper_;
  // Whoever heard the player's reports before the history; put back on the way out.
  std::function<void(const std::string&)> earlierReports_;
};

}  // namespace flickvane
