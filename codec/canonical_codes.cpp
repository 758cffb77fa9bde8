#include "codec/canonical_codes.h"

uint32_t assignCanonicalCodes(const uint8_t lengths[format::kSymbolCount],
                              uint32_t codes[format::kSymbolCount]) {
  // Bucket the symbols by length first so that the pass is linear; within a bucket the symbols
  // stay in canonical order.
  uint16_t order[format::kSymbolCount];
  unsigned start[format::kMaxCodeLength + 2] = {};
  for (unsigned s = 0; s < format::kSymbolCount; ++s)
    if (lengths[s] >= 1 && lengths[s] <= format::kMaxCodeLength) ++start[lengths[s] + 1];
  for (unsigned l = 1; l <= format::kMaxCodeLength + 1; ++l) start[l] += start[l - 1];
  unsigned fill[format::kMaxCodeLength + 1];
  for (unsigned l = 0; l <= format::kMaxCodeLength; ++l) fill[l] = start[l];
  for (unsigned s = 0; s < format::kSymbolCount; ++s)
    if (lengths[s] >= 1 && lengths[s] <= format::kMaxCodeLength)
      order[fill[lengths[s]]++] = static_cast<uint16_t>(s);

  uint32_t counter = 0;
  for (unsigned l = 1; l <= format::kMaxCodeLength; ++l) {
    for (unsigned k = start[l]; k < start[l + 1]; ++k) codes[order[k]] = counter++;
    counter <<= 1;
  }
  return counter;
}
