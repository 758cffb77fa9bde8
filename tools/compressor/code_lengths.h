// Code lengths for the 260 symbols from their frequencies: an optimal prefix code (package-merge)
// whose lengths do not exceed 15 bits. A symbol that does not occur gets 16, the decoder's "no
// code"; a lone symbol gets length 1, since every decoded symbol takes at least one bit.
#pragma once

#include <array>
#include <cstdint>

#include "codec/stream_writer.h"

using SymbolFrequencies = std::array<uint64_t, format::kSymbolCount>;

SymbolLengths limitedCodeLengths(const SymbolFrequencies& frequencies,
                                 unsigned maxLength = format::kMaxCodeLength);
