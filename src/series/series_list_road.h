#pragma once

#include <qcoro/qcorotask.h>

#include <QTimer>
#include <memory>
#include <string>

#include "net/fetch_failure.h"
#include "platform/cancel_token.h"
#include "series/series_lists.h"

namespace flickvane {

class Display;
class SeriesTab;
struct NowPlaying;

// The " TV Series " tab's list buttons and search: a listing page of the
// top-series site or of the series index site goes into the display browser.
// Opening a listing is a display load like any other (newest wins). The
// engine would wait for a listing far longer than anyone watches "Please
// wait...", and shows an error answer black on black: past its deadline, or
// when it ends in an error or holds nothing, the listing is given up and the
// cover says so, with "Try again".
class SeriesListRoad {
 public:
  SeriesListRoad(Display& display, SeriesTab& tab, NowPlaying& now, NewestLoad& displayLoads);
  ~SeriesListRoad();

  // The list buttons; the search reads (and tidies) the search box, and an
  // empty search does nothing.
  void Open(SeriesList list);

  // The display browser has finished a page (address as reported): a listing
  // this road waits for is then either in or given up.
  void PageLoaded(const std::string& address);

  // A listing page was opened since the start (the series sites' pages are
  // then styled when they complete).
  bool PagesOpened() const { return pagesOpened_; }

 private:
  QCoro::Task<> Run(SeriesList list, std::string searchText, CancelToken load);
  void WatchListing(CancelToken load, SeriesList list, const std::string& address);
  void GiveUp(FetchFailure failure);

  Display& display_;
  SeriesTab& tab_;
  NowPlaying& now_;
  NewestLoad& displayLoads_;
  bool pagesOpened_ = false;

  // The listing on its way into the display.
  QTimer deadline_;
  CancelToken watched_;
  unsigned started_ = 0;  // which listing a page summary answers
  SeriesList watchedList_ = SeriesList::MajorSeries;
  std::string watchedHost_;
  // The engine answers a page summary after this road may be gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace flickvane
