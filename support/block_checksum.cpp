/*
 * Adds each byte, then sets h to h*513 + (h >> 20), modulo 2^32.
 */
#include "support/block_checksum.h"

uint32_t BlockChecksum(const uint8_t* block, uint32_t length) {
  uint32_t h = 10;
  for (uint32_t i = 0; i < length; ++i) {
    h += block[i];
    h = h + (h << 9) + (h >> 20);
  }
  return h;
}
