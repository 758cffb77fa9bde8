/*
 * Checks BlockChecksum against fixed values, against a separate reference, and for a one-bit
 * change.
 */
#include "support/block_checksum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ChecksumCase {
  std::vector<uint8_t> bytes;
  uint32_t expected;
};

TEST(BlockChecksum, KnownValues) {
  // One zero byte gives 10 + 0 = 10, then 10*513 + (10 >> 20) = 5130. For 0xFF, 265*513 = 135945.
  const ChecksumCase cases[] = {
      {{}, 10},
      {{0x00}, 5130},
      {{0xFF}, 135945},  // high bytes add as 128..255, never as negative values
      {{'a', 'b', 'c'}, 0x5E90D14A},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BlockChecksum(c.bytes.data(), static_cast<uint32_t>(c.bytes.size())), c.expected);
  }
}

TEST(BlockChecksum, WrapsModulo32BitsAndSeesEveryByte) {
  std::vector<uint8_t> block(100000);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7 + 3);
  uint32_t reference = 10;
  for (uint8_t b : block) {
    // The reference computes in 64 bits and masks to 32 bits explicitly, so its wraparound is
    // written out rather than relying on uint32_t.
    uint64_t h = static_cast<uint64_t>(reference) + b;
    h &= 0xFFFFFFFF;
    reference = static_cast<uint32_t>((513 * h + (h >> 20)) & 0xFFFFFFFF);
  }
  uint32_t whole = BlockChecksum(block.data(), static_cast<uint32_t>(block.size()));
  EXPECT_EQ(whole, reference);
  // Flipping the low bit of the final byte must change the result, which shows that the last byte
  // is counted.
  block.back() ^= 1;
  EXPECT_NE(BlockChecksum(block.data(), static_cast<uint32_t>(block.size())), whole);
}

}  // namespace
