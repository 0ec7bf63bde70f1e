#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "series/series_tab.h"

namespace flickvane {

class Display;
struct NowPlaying;

// "Next episode": the episode after the one playing, in the listing the user
// clicked it on, plays with its mirror 1, started the way a click on its link
// starts it. The listing's links are read from its document when the user
// clicks an episode there and kept here; the player page only says "next"
// (its key N, or the end of its countdown), never where to, so a page cannot
// choose what the window opens.
class NextEpisodeRoad {
 public:
  // start begins an episode as a click on its link does; offer shows the
  // button at the group's mirrors, or takes it away (none).
  using StartEpisode = std::function<void(const std::string& address)>;
  using OfferButton = std::function<void(std::optional<SeriesGroup> group)>;
  NextEpisodeRoad(Display& display, const NowPlaying& now, StartEpisode start, OfferButton offer);

  // The display browser is about to follow address. An episode link makes
  // the page shown now the listing the user came from.
  void LinkFollowed(const std::string& address);
  // A page (or frame) of the display has completed: a TV player page plays
  // the episode whose mirrors were loaded last; anything else plays none.
  void PageShown(const std::string& address);
  // A line the player page reported: "next-episode" (the key N, or the
  // countdown ran out) plays the next one; "ended" has the page offer it.
  void PlayerReported(const std::string& report);
  // The button, or a report: plays the next episode when there is one.
  void PlayNext();

  // The episode the player page shows (empty: none), and the one after it.
  const std::string& Playing() const { return playing_; }
  std::optional<std::string> NextEpisode() const;

 private:
  void Offer();

  Display& display_;
  const NowPlaying& now_;
  StartEpisode start_;
  OfferButton offer_;
  // The link addresses of the listing the user came from, in document order.
  std::vector<std::string> listing_;
  std::string playing_;
  unsigned reads_ = 0;  // which click a document read answers
  // The engine answers a read after this road may be gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace flickvane
