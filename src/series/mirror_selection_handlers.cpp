// Choosing a mirror of the " TV Series " tab. A placeholder until the mirror
// selection arrives: it names the chosen mirror in the log and plays nothing.
#include <QComboBox>

#include "app/log.h"
#include "app/ui/main_window.h"
#include "series/series_lists.h"

namespace flickvane {

void TMovie_Main::toptvseries_comboChange() { PlaySelectedMirror(toptvseries_combo, false); }

void TMovie_Main::mirrors_eu_comboChange() { PlaySelectedMirror(mirrors_eu_combo, true); }

void TMovie_Main::PlaySelectedMirror(QComboBox* combo, bool /*withGateway*/) {
  if (combo->currentText() == QLatin1String(kNoMirrors)) return;
  const int index = combo->currentIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= MirrorAddresses.size()) return;
  WriteLog("Inf - Mirror chosen: " + MirrorAddresses[static_cast<std::size_t>(index)]);
}

}  // namespace flickvane
