#include <filesystem>

#include "net/wait.h"
#include "platform/data_folders.h"
#include "platform/qt/browser_control.h"
#include "player/player_page.h"
#include "player/show_player_page.h"

namespace flickvane {

void ShowPlayerPage(BrowserControl& browser, const std::string& name) {
  browser.Navigate(BufferFileAddress(name));
  WaitWithMessages(250);
  std::error_code ignored;
  std::filesystem::remove(DataPath(DataKind::Runtime, name), ignored);
  WaitWithMessages(300);
}

}  // namespace flickvane
