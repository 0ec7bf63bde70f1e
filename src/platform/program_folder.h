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

// The directory of the running executable, with a trailing '/'.
std::string ExecutableFolder();

// A file the program ships (player script, language files): the program
// folder's own copy when there is one (a portable run or a user's file),
// else the one beside the executable.
std::string ShippedFilePath(const std::string& relativePath);

}  // namespace flickvane
