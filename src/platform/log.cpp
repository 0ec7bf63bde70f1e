/*
 * Writes timestamped lines either to standard error or to Flickvane.log in the State data folder.
 * One mutex lets only one line be written at a time across threads. The enabled and stderr flags
 * are atomics that any thread may set. Under the mutex, g_firstWrite decides whether the file is
 * emptied or appended to.
 */
#include "platform/log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/data_folders.h"

namespace flickvane {
namespace {
// Roads log from worker threads too: one line at a time.
std::mutex g_writing;
std::atomic<bool> g_enabled{false};
bool g_firstWrite = true;
std::atomic<bool> g_toStderr{false};
}  // namespace

void SetLogEnabled(bool enabled) { g_enabled = enabled; }
bool LogEnabled() { return g_enabled; }
void SetLogToStderr(bool on) { g_toStderr = on; }
void ResetLogForNewRun() { g_firstWrite = true; }

std::string FormatLogTimestamp(int hours, int minutes, int seconds, int milliseconds) {
  char buf[32];
  // E.g. 9, 5, 7 and 42 format as "9:05:07.042".
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d.%03d", hours, minutes, seconds, milliseconds);
  return buf;
}

void WriteLog(const std::string& message) {
  // With standard error on, lines are printed even while the file log is disabled.
  if (!g_enabled && !g_toStderr) return;
  try {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    // Milliseconds within the current second: an epoch count ending in 1234567 gives 567.
    int ms =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&t, &local);
    std::string line = FormatLogTimestamp(local.tm_hour, local.tm_min, local.tm_sec, ms) + ": " + message;
    const std::lock_guard<std::mutex> oneLine(g_writing);
    if (g_toStderr) {
      std::fprintf(stderr, "%s\n", line.c_str());
      return;
    }
    std::string path = DataPath(DataKind::State, "Flickvane.log");
    FILE* f = nullptr;
    if (g_firstWrite) {
      g_firstWrite = false;
      f = std::fopen(path.c_str(), "wb");
    } else {
      f = std::fopen(path.c_str(), "ab");
      // If appending fails, creating the file afresh is tried before the line is given up.
      if (!f) f = std::fopen(path.c_str(), "wb");
    }
    if (!f) return;
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
  } catch (...) {
    // A lost log line must never disturb the caller.
  }
}

}  // namespace flickvane
