#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace flickvane {

// The ini control's value scrambler: byte by byte, each output byte is the
// input byte XOR the high byte of a 16-bit running key that starts at the
// given key; then key = (scrambled byte + key) * kScrambleMultiplier +
// kScrambleAddend (mod 65536). The scrambled byte is the output when
// scrambling and the input when unscrambling, so the two undo each other.
// It hides a value from a casual look; it is no protection.
inline constexpr std::uint16_t kScrambleMultiplier = 40503;
inline constexpr std::uint16_t kScrambleAddend = 12345;
inline constexpr std::uint16_t kDefaultEncKey = 0x4C56;

// The running key after one scrambled byte. Computed in 32 bits, where the
// largest sum times the multiplier still fits, then cut to 16 bits as stored
// values require.
constexpr std::uint16_t NextScrambleKey(unsigned char scrambled, std::uint16_t key) {
  const std::uint32_t wide = (std::uint32_t{scrambled} + key) * std::uint32_t{kScrambleMultiplier} + kScrambleAddend;
  return static_cast<std::uint16_t>(wide & 0xFFFFu);
}

std::string ScrambleValue(std::string_view plain, std::uint16_t key);
std::string UnscrambleValue(std::string_view scrambled, std::uint16_t key);

}  // namespace flickvane
