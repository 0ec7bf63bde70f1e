/*
 * Connects player reports to the memory file and hands the player page its preferences, rereading
 * the file each time.
 */
#include "platform/data_folders.h"
#include "platform/qt/browser_control.h"
#include "player/player_memory.h"
#include "player/player_memory_link.h"

namespace flickvane {

void ConnectPlayerMemory(BrowserControl& browser) {
  // Replaces the browser's report handler; a PlaybackWatch made later chains to it.
  browser.OnPlayerReport = [](const std::string& report) {
    // The file is the one copy: several windows and later runs read it.
    const std::string path = DataPath(DataKind::Config, kPlayerMemoryName);
    PlayerMemory memory = LoadPlayerMemory(path);
    const std::string before = FormatPlayerMemory(memory);
    // Comparing the formatted text skips the write when a report changes nothing, such as a
    // repeated volume.
    if (ApplyPlayerReport(memory, report) && FormatPlayerMemory(memory) != before)
      SavePlayerMemory(path, memory);
  };
}

void PreparePlayerMemory(BrowserControl& browser, const std::string& language, const std::string& resumeKey) {
  browser.SetPlayerPreferences(
      PlayerPreferencesJson(LoadPlayerMemory(DataPath(DataKind::Config, kPlayerMemoryName)), language, resumeKey));
}

}  // namespace flickvane
