#pragma once

#include <string>
#include <vector>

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

// The folders that may hold the files the program ships (player script,
// language files), first match wins: the program folder (a portable run or
// a user's own copy), the executable's folder (a build), and the installed
// share folder (PREFIX/share/flickvane/ for a program in PREFIX/bin or
// PREFIX/libexec/flickvane). Each with a trailing '/'.
std::vector<std::string> ShippedFileFolders();

// The first existing copy of a shipped file in ShippedFileFolders(); the
// program folder's path when there is none.
std::string ShippedFilePath(const std::string& relativePath);

}  // namespace flickvane
