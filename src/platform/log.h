#pragma once

#include <string>

namespace flickvane {

// The diagnostic log "Flickvane.log" in the program folder. Off until
// SetLogEnabled(true); the first line of a run empties the file; each line is
// opened, appended with CR LF and closed. WriteLog never throws.
void WriteLog(const std::string& message);

void SetLogEnabled(bool enabled);
bool LogEnabled();

// Tools send the log to standard error instead of the file.
void SetLogToStderr(bool on);

// "H:MM:SS.mmm", hours without a leading zero.
std::string FormatLogTimestamp(int hours, int minutes, int seconds, int milliseconds);

// Starts the next enabled write with an emptied file again (tests).
void ResetLogForNewRun();

}  // namespace flickvane
