#pragma once

#include <functional>

namespace flickvane {

// The application installs how pending window messages are processed and how
// to tell that it is terminating; without a QApplication both are no-ops.
void SetMessagePump(std::function<void()> processMessages, std::function<bool()> terminating);

// Runs pending window messages once (the fetch engine calls it while curl waits).
void ProcessMessages();
bool ApplicationTerminating();

// 10 ms sleeps with message processing until ms have passed; at least once.
void WaitWithMessages(unsigned ms);

}  // namespace flickvane
