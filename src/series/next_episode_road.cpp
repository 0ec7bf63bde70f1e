#include "series/next_episode_road.h"

#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/browser_scripts.h"
#include "player/display.h"
#include "player/navigation_rules.h"
#include "player/now_playing.h"
#include "player/player_page.h"
#include "series/episode_order.h"

namespace flickvane {

NextEpisodeRoad::NextEpisodeRoad(Display& display, const NowPlaying& now, StartEpisode start, OfferButton offer)
    : display_(display), now_(now), start_(std::move(start)), offer_(std::move(offer)) {}

void NextEpisodeRoad::LinkFollowed(const std::string& address) {
  if (!EpisodeGroupOf(address, NavigationFragmentsFrom(Sites()))) return;
  // The click is refused, so the listing stays in the display while its
  // links are read; a newer click's read wins over an older one.
  const unsigned read = ++reads_;
  std::weak_ptr<bool> alive = alive_;
  display_.Browser().RunScriptLater(scripts::DocumentLinks(), [this, alive, read](const std::string& links) {
    if (alive.expired() || read != reads_) return;
    listing_ = SplitLinkLines(links);
    // Read after the episode's page showed: its button follows the listing.
    if (!playing_.empty()) Offer();
  });
}

void NextEpisodeRoad::PageShown(const std::string& address) {
  const std::string tvPage = kTVBufferName;
  const bool episodePage = IsBufferFileAddress(address) && address.size() >= tvPage.size() &&
                           address.compare(address.size() - tvPage.size(), tvPage.size(), tvPage) == 0;
  playing_ = episodePage ? now_.CurrentResumeKey : std::string();
  Offer();
}

std::optional<std::string> NextEpisodeRoad::NextEpisode() const {
  if (playing_.empty()) return std::nullopt;
  return EpisodeAfter(listing_, playing_, NavigationFragmentsFrom(Sites()));
}

void NextEpisodeRoad::Offer() {
  const std::optional<std::string> next = NextEpisode();
  offer_(next ? EpisodeGroupOf(*next, NavigationFragmentsFrom(Sites())) : std::nullopt);
}

void NextEpisodeRoad::PlayerReported(const std::string& report) {
  if (report == "next-episode") {
    PlayNext();
  } else if (report == "ended" && NextEpisode()) {
    display_.Browser().RunScriptLater(scripts::OfferNextEpisode(), [](const std::string&) {});
  }
}

void NextEpisodeRoad::PlayNext() {
  const std::optional<std::string> next = NextEpisode();
  if (!next) return;
  // Until its page shows, nothing with a next episode plays: a second press
  // would only start the same episode again.
  playing_.clear();
  Offer();
  start_(*next);
}

}  // namespace flickvane
