// What a parse costs once written: the symbols it uses and the exact size of its stream.
#pragma once

#include <cstdint>

#include "tools/compressor/code_lengths.h"
#include "tools/compressor/lz_parse.h"

// The symbol that a step is written with.
unsigned stepSymbol(const ParseStep& step);
// Bits that follow the step's symbol: the literal bytes and run length, or the count's extra
// bits and the offset's bits.
uint64_t stepExtraBits(const ParseStep& step);

SymbolFrequencies symbolFrequencies(const Parse& parse);

// Bits of the code-length section for these lengths.
uint32_t codeLengthSectionBits(const SymbolLengths& lengths);

// Bits of the whole stream for an input of `size` bytes: header, code lengths, symbols.
uint64_t streamBits(const Parse& parse, uint32_t size, const SymbolLengths& lengths);
