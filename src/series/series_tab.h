#pragma once

#include <functional>
#include <string>
#include <vector>

namespace flickvane {

// The two groups of the " TV Series " tab, each with its mirror combo.
enum class SeriesGroup { TopSeries, Shows };

// What the series roads may do to the " TV Series " tab: read and tidy the
// search text, fill and read the groups' mirror combos, and say why a road
// gave up. The window implements it; a test records the calls.
class SeriesTab {
 public:
  virtual ~SeriesTab() = default;

  virtual std::string SearchText() const = 0;
  virtual void SetSearchText(const std::string& text) = 0;

  // The combo's entries become labels (the first is then chosen).
  virtual void ShowMirrors(SeriesGroup group, const std::vector<std::string>& labels) = 0;
  // The combo holds only the "no mirrors" entry.
  virtual void ShowNoMirrors(SeriesGroup group) = 0;
  // The combo holds no mirror (only the "no mirrors" entry is chosen).
  virtual bool ShowsNoMirrors(SeriesGroup group) const = 0;
  // The combo, and the top-series group's source label, take input again.
  virtual void EnableMirrors(SeriesGroup group) = 0;
  virtual int ChosenMirror(SeriesGroup group) const = 0;
  virtual int MirrorCount(SeriesGroup group) const = 0;
  virtual void ChooseMirror(SeriesGroup group, int index) = 0;

  // Why a road gave up, below the combos; retry (may be empty) runs on "Try again".
  virtual void ShowFailure(const std::string& text, std::function<void()> retry) = 0;
  virtual void ClearFailure() = 0;
  // Paints the tab at once, before a slow call that follows.
  virtual void Repaint() = 0;
};

}  // namespace flickvane
