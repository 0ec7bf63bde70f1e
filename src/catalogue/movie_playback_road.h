#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/movie_list.h"
#include "catalogue/movie_playback.h"
#include "platform/cancel_token.h"

namespace flickvane {

class Display;
class MovieListPanel;
class MovieListRoad;
struct NowPlaying;

// Resolves the movie of the selected line; runs on a worker thread and ends
// its requests once load is cancelled.
using MoviePlaybackFetch =
    std::function<MoviePlayback(const std::vector<Tmovie_channel>& entries, const std::string& selected,
                                const std::string& watching, const CancelToken& load)>;

// The movie's pages from the configured video network; logs as it goes until
// load is cancelled.
MoviePlayback FetchMoviePlayback(const std::vector<Tmovie_channel>& entries, const std::string& selected,
                                 const std::string& watching, const CancelToken& load);

// The movie playback road: a double click (or Enter) on a line of the
// " Movies " tab plays that movie on the display. Every display load shares
// one NewestLoad with the other display roads: a later double click, an
// episode, Stop, a source change or closing cancels this load, which then
// stops at its next wait without touching the display.
class MoviePlaybackRoad {
 public:
  // languageName is read when a page is prepared (the subtitle code page);
  // it must outlive the road, as must the others.
  MoviePlaybackRoad(Display& display, MovieListPanel& panel, const MovieListRoad& list, NowPlaying& now,
                    NewestLoad& displayLoads, const std::string& languageName,
                    MoviePlaybackFetch fetch = FetchMoviePlayback);

  // Plays the selected line; nothing when the list is empty or nothing is selected.
  void PlaySelected();
  // Plays one movie page as a double click on its line would, whichever list
  // is shown now (the history plays its entries again so).
  void PlayEntry(const Tmovie_channel& entry);

 private:
  // entries: the movie list's, or the one entry the caller names.
  QCoro::Task<> Run(std::string selected, std::optional<Tmovie_channel> entry, CancelToken load);
  void PlayAgain(const std::string& selected);

  Display& display_;
  MovieListPanel& panel_;
  const MovieListRoad& list_;
  NowPlaying& now_;
  NewestLoad& displayLoads_;
  const std::string& languageName_;
  MoviePlaybackFetch fetch_;
};

}  // namespace flickvane
