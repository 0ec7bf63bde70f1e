#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace flickvane {

// What the movie roads may do to the " Movies " tab: read its choosers, fill
// and read its list, show its wait panel and its failure notice. The window
// implements it; a test records the calls.
class MovieListPanel {
 public:
  virtual ~MovieListPanel() = default;

  // The chosen source and sort order, as indexes of their choosers.
  virtual int SourceIndex() const = 0;
  virtual int SortIndex() const = 0;
  // (Re)starts the load timer: the list loads on its tick.
  virtual void ScheduleLoad() = 0;

  virtual void ShowWaitPanelInFront() = 0;
  virtual void HideWaitPanel() = 0;
  // Why the load gave up, above the list; retry runs on "Try again".
  virtual void ShowFailure(const std::string& text, std::function<void()> retry) = 0;
  virtual void ClearFailure() = 0;

  virtual void ClearLines() = 0;
  // Appends the lines in the order given (the list does not sort them).
  virtual void AddLines(const std::vector<std::string>& lines) = 0;
  // The selected line; none when the list is empty or nothing is selected.
  virtual std::optional<std::string> SelectedLine() const = 0;
  // Selects the line equal to line; false when there is none.
  virtual bool SelectLine(const std::string& line) = 0;
};

}  // namespace flickvane
