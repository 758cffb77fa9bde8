/*
 * Checks the scrambler's 16-bit keystream against a 32-bit step rule, checks that scrambling twice
 * restores any length, and checks that only the low 16 seed bits matter.
 */
#include "support/registry_scrambler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The keystream written out with a 32-bit state, step by step.
std::vector<uint8_t> keystream32(uint32_t seed, size_t n) {
  std::vector<uint8_t> keys;
  uint32_t s = seed;
  for (size_t i = 0; i < n; ++i) {
    // Doubling moves bit 15 into bit 16. Adding 1 when bit 16 is set puts that bit into bit 0,
    // which is the 16-bit rotate. Higher bits only move upward and never reach the key byte.
    s = ((s ^ kRegistryScramblerMask) + 1) * 2;
    if (s & 0x10000) s += 1;
    keys.push_back(static_cast<uint8_t>(s & 0xFF));
  }
  return keys;
}

TEST(RegistryScrambler, KeystreamEqualsThe32BitStepRule) {
  for (uint32_t seed : {0u, 1u, kRegistryScramblerSeed, 0xFFFFFFFFu, 0x0000FFFFu}) {
    // 70000 bytes run past 65536 steps, so the comparison also covers the stream after the 16-bit
    // state has wrapped many times.
    std::vector<uint8_t> block(70000, 0);
    RegistryScrambler(block.data(), static_cast<uint32_t>(block.size()), seed);
    EXPECT_EQ(block, keystream32(seed, block.size())) << seed;
  }
}

TEST(RegistryScrambler, TwiceRestoresAnyLengthAndEmptyIsUntouched) {
  for (uint32_t length : {0u, 1u, 2u, 17u, 65536u, 65537u}) {
    std::vector<uint8_t> original(length);
    for (uint32_t i = 0; i < length; ++i) original[i] = static_cast<uint8_t>(i * 31 + 5);
    std::vector<uint8_t> block = original;
    RegistryScrambler(block.data(), length, kRegistryScramblerSeed);
    // Only blocks longer than 16 bytes are required to change. Shorter ones are checked just for
    // the round trip.
    if (length > 16) {
      EXPECT_NE(block, original);
    }
    RegistryScrambler(block.data(), length, kRegistryScramblerSeed);
    EXPECT_EQ(block, original) << length;
  }
}

TEST(RegistryScrambler, OnlyTheLow16BitsOfTheSeedMatter) {
  std::vector<uint8_t> a(1000, 0x55), b(1000, 0x55), c(1000, 0x55);
  RegistryScrambler(a.data(), 1000, 0x00001234);
  // b differs from a only above bit 15, and c differs by one in the low bits, so the same output
  // for a and b and different output for c show which bits count.
  RegistryScrambler(b.data(), 1000, 0xABCD1234);
  RegistryScrambler(c.data(), 1000, 0x00001235);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

}  // namespace
