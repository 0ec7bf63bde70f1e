#pragma once

#include <string>

namespace flickvane {

// The folder every file of the program lives in (configuration, log, buffer
// files, language files, sites.ini), with a trailing '/'. It is the
// directory of the executable, or FLICKVANE_HOME when that is set (tests,
// portable runs).
std::string ProgramFolder();

// ProgramFolder() + name.
std::string ProgramPath(const std::string& name);

}  // namespace flickvane
