// How far two byte strings agree: the one inner loop that every match finder and parse shares,
// eight bytes at a time.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// The length of the common prefix of a and b, counted from `from` (already known equal) and at
// most `limit`.
inline uint32_t commonLength(const uint8_t* a, const uint8_t* b, uint32_t from, uint32_t limit) {
  uint32_t len = from;
  if constexpr (std::endian::native == std::endian::little) {
    while (len + 8 <= limit) {
      uint64_t x;
      uint64_t y;
      std::memcpy(&x, a + len, 8);
      std::memcpy(&y, b + len, 8);
      if (x != y) return len + static_cast<uint32_t>(std::countr_zero(x ^ y)) / 8;
      len += 8;
    }
  }
  while (len < limit && a[len] == b[len]) ++len;
  return len;
}
