#include "player/now_playing.h"

#include "net/sites.h"

namespace flickvane {

std::string InitialShareText() {
  return "Watching latest Movies and TV Series with Flickvane " + Sites().ProductHomePage;
}

}  // namespace flickvane
