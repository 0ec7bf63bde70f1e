#include "platform/fpu_control.h"

#include <gtest/gtest.h>

namespace flickvane {
namespace {

#if defined(__i386__) || defined(__x86_64__)
TEST(FpuControl, SetsAndRestoresTheControlWord) {
  std::uint16_t saved = GetFpuControlWord();
  // All six exceptions masked, 64-bit precision, round to nearest.
  // Bit 6 is reserved and reads back as the processor likes; compare the rest.
  constexpr std::uint16_t kDefinedBits = 0x1F3F;
  SetFpuControlWord(0x133F);
  EXPECT_EQ(GetFpuControlWord() & kDefinedBits, 0x133F);
  SetFpuControlWord(0x027F);  // 53-bit precision
  EXPECT_EQ(GetFpuControlWord() & kDefinedBits, 0x023F);
  SetFpuControlWord(saved);
  EXPECT_EQ(GetFpuControlWord(), saved);
}
#endif

}  // namespace
}  // namespace flickvane
