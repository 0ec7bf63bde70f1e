#pragma once

#include <functional>
#include <string>

namespace flickvane {

// Opens address in the user's default web browser through the desktop's
// URL handler (never a shell command line), without waiting for it. The
// result is not checked: the desktop tells the user itself when it fails.
void OpenInDefaultBrowser(const std::string& address);

// Tests: addresses go to hook instead of the desktop; an empty function
// restores the desktop.
void SetOpenUrlHookForTest(std::function<void(const std::string&)> hook);

}  // namespace flickvane
