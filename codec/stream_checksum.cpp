/*
 * Mixes each big-endian four-byte group, then the length, into a 32-bit sum; the length tells
 * trailing zero bytes apart from padding.
 */
#include "codec/stream_checksum.h"

#include <bit>

namespace {

inline uint32_t mix(uint32_t sum, uint32_t x) { return std::rotl((sum + x) ^ std::rotl(x, 13), 1); }

}  // namespace

uint32_t StreamChecksum(const uint8_t* data, uint32_t length) {
  uint32_t sum = 0;
  uint32_t i = 0;
  // For length 6, bytes 0..3 form one word, then bytes 4 and 5 are followed by two zero bytes.
  for (; length - i >= 4; i += 4) {
    uint32_t word = uint32_t{data[i]} << 24 | uint32_t{data[i + 1]} << 16 |
                    uint32_t{data[i + 2]} << 8 | data[i + 3];
    sum = mix(sum, word);
  }
  if (i < length) {
    uint32_t word = 0;
    for (unsigned k = 0; k < 4; ++k) word = word << 8 | (i + k < length ? data[i + k] : 0);
    sum = mix(sum, word);
  }
  return mix(sum, length);
}
