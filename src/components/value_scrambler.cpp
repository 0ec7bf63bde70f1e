/*
 * Scrambles and unscrambles a value byte by byte, with the running key advanced by
 * NextScrambleKey.
 */
#include "components/value_scrambler.h"

namespace flickvane {
std::string ScrambleValue(std::string_view plain, std::uint16_t key) {
  std::string out(plain.size(), '\0');
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const auto byte = static_cast<unsigned char>(static_cast<unsigned char>(plain[i]) ^ (key >> 8));
    out[i] = static_cast<char>(byte);
    key = NextScrambleKey(byte, key);
  }
  return out;
}

std::string UnscrambleValue(std::string_view scrambled, std::uint16_t key) {
  std::string out(scrambled.size(), '\0');
  for (std::size_t i = 0; i < scrambled.size(); ++i) {
    const auto byte = static_cast<unsigned char>(scrambled[i]);
    out[i] = static_cast<char>(byte ^ (key >> 8));
    // The key advances on the scrambled input byte, read before the XOR, so unscrambling walks the
    // same key sequence that scrambling made.
    key = NextScrambleKey(byte, key);
  }
  return out;
}

}  // namespace flickvane
