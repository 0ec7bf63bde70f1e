#include "platform/freed_memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace flickvane {
namespace {

// Resident memory of this process in kB, as the system counts it.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void* volatile g_keep = nullptr;  // the compiler may not drop the blocks

// Many small blocks freed below one that stays: the allocator cannot simply
// shorten its heap, so the freed pages stay resident until handed back.
TEST(FreedMemory, PagesFreedInsideTheHeapGoBackToTheSystem) {
  constexpr size_t kBlock = 4096;
  constexpr size_t kBlocks = 12 * 1024;  // 48 MB
  std::vector<void*> blocks;
  blocks.reserve(kBlocks);
  for (size_t i = 0; i < kBlocks; ++i) {
    void* block = std::malloc(kBlock);
    ASSERT_NE(block, nullptr);
    // Written through volatile: the stores to memory freed unread would
    // otherwise be dropped, and the pages never become resident.
    auto* bytes = static_cast<volatile char*>(block);
    for (size_t at = 0; at < kBlock; at += 512) bytes[at] = static_cast<char>(i);
    g_keep = block;
    blocks.push_back(block);
  }
  const long allocatedKb = ResidentKb();
  void* pin = std::malloc(64);
  g_keep = pin;
  for (void* block : blocks) std::free(block);
  const long heldKb = ResidentKb();
  ASSERT_GT(heldKb, allocatedKb - 8 * 1024) << "freeing alone handed the pages back";

  ReturnFreedMemory();

  EXPECT_LT(ResidentKb(), heldKb - 24 * 1024) << "held " << heldKb << " kB";
  std::free(pin);
}

}  // namespace
}  // namespace flickvane
