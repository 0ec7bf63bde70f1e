#include <filesystem>

#include "platform/data_folders.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/road_waits.h"
#include "player/player_page.h"
#include "player/show_player_page.h"

namespace flickvane {

QCoro::Task<bool> ShowPlayerPage(BrowserControl& browser, std::string name, CancelToken load) {
  browser.Navigate(BufferFileAddress(name));
  const bool wanted = co_await Sleep(250, load);
  // The browser has read the file; a newer page has its own.
  std::error_code ignored;
  std::filesystem::remove(DataPath(DataKind::Runtime, name), ignored);
  if (!wanted) co_return false;
  const bool settled = co_await Sleep(300, load);
  co_return settled;
}

}  // namespace flickvane
