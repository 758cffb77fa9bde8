// Canonical code assignment from the code lengths of the 260 symbols, the one rule that both the
// decoder and every stream writer follow.
#pragma once

#include <cstdint>

#include "codec/stream_format.h"

// Goes through the lengths 1..15 and, within a length, the symbols in canonical order; each
// symbol of that length gets the counter as its code and the counter goes up by one; the counter
// is shifted left after every length. Writes the code of every symbol that has a length 1..15
// and leaves the other cells as they are. Gives the final counter: 0x10000 for a code that fills
// the code space exactly, less when space is left free. Over-full sets are not detected; their
// codes then exceed their lengths.
uint32_t assignCanonicalCodes(const uint8_t lengths[format::kSymbolCount],
                              uint32_t codes[format::kSymbolCount]);
