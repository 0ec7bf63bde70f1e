/*
 * Reads and writes the x87 control word through glibc's fpu_control macros on x86 builds;
 * elsewhere reading gives 0 and writing does nothing.
 */
#include "platform/fpu_control.h"

#if defined(__i386__) || defined(__x86_64__)
#include <fpu_control.h>
#endif

namespace flickvane {

#if defined(__i386__) || defined(__x86_64__)

std::uint16_t GetFpuControlWord() {
  fpu_control_t word = 0;
  _FPU_GETCW(word);
  return static_cast<std::uint16_t>(word);
}

void SetFpuControlWord(std::uint16_t word) {
  fpu_control_t value = word;
  _FPU_SETCW(value);
}

#else

// No x87 unit: nothing to save or set.
std::uint16_t GetFpuControlWord() { return 0; }
void SetFpuControlWord(std::uint16_t) {}

#endif

}  // namespace flickvane
