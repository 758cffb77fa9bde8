#include "support/registry_scrambler.h"

void RegistryScrambler(uint8_t* block, uint32_t length, uint32_t seed) {
  // Only the low 16 bits of the state ever reach a key byte, so a 16-bit state gives the same
  // keystream: x = (s ^ mask) + 1, then s = x rotated left by one bit within 16 bits.
  uint16_t s = static_cast<uint16_t>(seed);
  for (uint32_t i = 0; i < length; ++i) {
    uint16_t x = static_cast<uint16_t>((s ^ kRegistryScramblerMask) + 1);
    s = static_cast<uint16_t>((x << 1) | (x >> 15));
    block[i] ^= static_cast<uint8_t>(s);
  }
}
