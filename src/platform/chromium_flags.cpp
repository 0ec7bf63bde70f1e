/*
 * Appends a switch to a blank-separated flag string unless some token already names it, and gives
 * the program's flags a per-site process model unless the user chose a model.
 */
#include "platform/chromium_flags.h"

#include <initializer_list>

namespace flickvane {
namespace {

// Whether flags hold the switch sw, bare ("--x") or with a value ("--x=1").
bool HasSwitch(std::string_view flags, std::string_view sw) {
  size_t at = 0;
  while (at < flags.size()) {
    const size_t start = flags.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    size_t end = flags.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = flags.size();
    const std::string_view token = flags.substr(start, end - start);
    // Exact match or the switch followed by '=': "--process-per-site-x" does not count as
    // "--process-per-site".
    if (token == sw || (token.size() > sw.size() && token.substr(0, sw.size()) == sw && token[sw.size()] == '='))
      return true;
    at = end;
  }
  return false;
}

}  // namespace

std::string WithChromiumSwitch(std::string_view flags, std::string_view sw) {
  std::string out(flags);
  if (sw.empty() || HasSwitch(flags, sw)) return out;
  // A blank goes in only when the flags do not already end in one: "--a" plus "--b" gives "--a
  // --b".
  if (!out.empty() && out.back() != ' ' && out.back() != '\t') out += ' ';
  out += sw;
  return out;
}

std::string ProgramChromiumFlags(std::string_view userFlags) {
  for (std::string_view model : {"--process-per-tab", "--single-process", "--process-per-site"})
    if (HasSwitch(userFlags, model)) return std::string(userFlags);
  return WithChromiumSwitch(userFlags, "--process-per-site");
}

}  // namespace flickvane
