#pragma once

#include <string>

namespace flickvane {

// Where the files the program writes live. A portable run (FLICKVANE_HOME)
// and a program folder the user may write keep everything in the program
// folder, as always. An installed or read-only copy writes nothing next to
// itself: each kind goes to its per-user folder (XDG base directories),
// created on first use.
enum class DataKind {
  Config,   // configuration, player memory: $XDG_CONFIG_HOME/flickvane
  State,    // log, web engine storage: $XDG_STATE_HOME/flickvane
  Cache,    // web engine cache: $XDG_CACHE_HOME/flickvane
  Runtime,  // buffer files: $XDG_RUNTIME_DIR/flickvane, else a private temp folder
};

// The folder for kind, with a trailing '/'.
std::string DataFolder(DataKind kind);

// DataFolder(kind) + name.
std::string DataPath(DataKind kind, const std::string& name);

// True when files go to the program folder: a portable run, or a writable
// folder that is not an installed copy's.
bool WritesBesideProgram();

}  // namespace flickvane
