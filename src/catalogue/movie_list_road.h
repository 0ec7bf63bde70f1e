#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/movie_list.h"
#include "net/fetch_failure.h"
#include "platform/cancel_token.h"

namespace flickvane {

class MovieListPanel;

// The entries of one movie source, in the order of the answer, and why there
// are none (or fewer than asked) when the load failed.
struct MovieAlbum {
  std::vector<Tmovie_channel> entries;
  FetchFailure failure = FetchFailure::None;
};

// Fetches and parses the album of group; runs on a worker thread and ends
// early once load is cancelled.
using MovieAlbumFetch = std::function<MovieAlbum(const std::string& group, const CancelToken& load)>;

// The album request to the configured video network, and its parse.
MovieAlbum FetchMovieAlbum(const std::string& group, const CancelToken& load);

// The movie list road: loads the chosen source into the " Movies " tab and
// keeps its entries for the playback road. A load cancels the one before it
// (closing cancels all); a cancelled load touches the panel no more.
class MovieListRoad {
 public:
  explicit MovieListRoad(MovieListPanel& panel, MovieAlbumFetch fetch = FetchMovieAlbum);

  // The load timer's tick: loads the chosen source in the chosen order.
  void LoadChosen();
  // Loads group in the order chosen at the last tick.
  void Load(const std::string& group);
  // Ends every load for good (the window closes).
  void Close() { loads_.Close(); }

  // The entries of the current source, in the order of the answer.
  const std::vector<Tmovie_channel>& Entries() const { return entries_; }
  // Until the next load replaces them, the entries may be changed in place
  // (the end-to-end tests point one at a slow page).
  std::vector<Tmovie_channel>& Entries() { return entries_; }

 private:
  QCoro::Task<> Run(std::string group, MovieSortOrder order, CancelToken load);

  MovieListPanel& panel_;
  MovieAlbumFetch fetch_;
  NewestLoad loads_;
  // Sort order of the lines, chosen when a load starts.
  MovieSortOrder order_ = MovieSortOrder::Name;
  std::vector<Tmovie_channel> entries_;
};

}  // namespace flickvane
