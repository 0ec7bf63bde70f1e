/*
 * Keeps the message-pump and termination callbacks the application installs; ProcessMessages and
 * ApplicationTerminating call them only when set, and WaitWithMessages loops on both.
 */
#include "net/wait.h"

#include <chrono>
#include <thread>

namespace flickvane {
namespace {
std::function<void()> g_pump;
std::function<bool()> g_terminating;
}  // namespace

void SetMessagePump(std::function<void()> processMessages, std::function<bool()> terminating) {
  g_pump = std::move(processMessages);
  g_terminating = std::move(terminating);
}

void ProcessMessages() {
  if (g_pump) g_pump();
}

bool ApplicationTerminating() { return g_terminating && g_terminating(); }

void WaitWithMessages(unsigned ms) {
  using clock = std::chrono::steady_clock;
  const auto end = clock::now() + std::chrono::milliseconds(ms);
  // A do-while, so a wait of 0 ms still sleeps 10 ms and pumps once; termination ends a longer
  // wait early.
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ProcessMessages();
  } while (clock::now() < end && !ApplicationTerminating());
}

}  // namespace flickvane
