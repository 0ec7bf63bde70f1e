#include "platform/window_procedures.h"

#include <map>

namespace flickvane {
namespace {

struct Table {
  std::map<WindowHandle, WindowProcPtr> procedures;
  WindowHandle next = 1;
};

// Windows live on the user-interface thread only, as on the original platform.
Table& Windows() {
  static Table table;
  return table;
}

}  // namespace

WindowHandle RegisterMessageWindow(WindowProcPtr procedure) {
  Table& t = Windows();
  const WindowHandle handle = t.next++;
  t.procedures[handle] = std::move(procedure);
  return handle;
}

void UnregisterMessageWindow(WindowHandle window) { Windows().procedures.erase(window); }

bool IsMessageWindow(WindowHandle window) { return Windows().procedures.count(window) != 0; }

WindowProcPtr GetWindowProc(WindowHandle window) {
  auto& procs = Windows().procedures;
  auto it = procs.find(window);
  return it == procs.end() ? nullptr : it->second;
}

void SetWindowProc(WindowHandle window, WindowProcPtr procedure) {
  auto& procs = Windows().procedures;
  auto it = procs.find(window);
  if (it != procs.end()) it->second = std::move(procedure);
}

std::intptr_t SendWindowMessage(WindowHandle window, WindowMessage& message) {
  // The copy keeps the procedure alive while it runs, even if it unhooks itself.
  WindowProcPtr procedure = GetWindowProc(window);
  if (!procedure || !*procedure) return 0;
  (*procedure)(message);
  return message.Result;
}

}  // namespace flickvane
