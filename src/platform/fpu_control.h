#pragma once

#include <cstdint>

namespace flickvane {

// The x87 floating-point control word (a no-op returning 0 where there is none).
std::uint16_t GetFpuControlWord();
void SetFpuControlWord(std::uint16_t word);

}  // namespace flickvane
