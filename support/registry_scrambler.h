// Hides the registry text by XOR with a keystream. The same call scrambles and unscrambles.
#pragma once

#include <cstdint>

// File-format constants of the registry file: a file written with other values is rejected.
constexpr uint32_t kRegistryScramblerSeed = 0x4B32D7A5;
constexpr uint16_t kRegistryScramblerMask = 0xA3C5;

void RegistryScrambler(uint8_t* block, uint32_t length, uint32_t seed);
