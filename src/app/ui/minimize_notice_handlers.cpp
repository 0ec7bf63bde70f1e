// Stand-in until the tray arrives with its own definition of this handler;
// drop this file when merging it.
#include "app/ui/main_window.h"

namespace flickvane {

void TMovie_Main::Lumavex_AppSettings1SysMinimize() {}

}  // namespace flickvane
