// The code lengths and canonical codes of the 260 symbols: read from the code-length section of
// every stream and written to "kodetre.tmp".
#pragma once

#include <cstdint>

#include "codec/stream_format.h"

// Indexed by symbol number (canonical order). A code cell is written only for a symbol that gets
// a code; the others keep the code of an earlier stream (zero at process start).
struct CodeTables {
  uint8_t length[format::kSymbolCount] = {};
  uint32_t code[format::kSymbolCount] = {};
};
extern CodeTables codeTables;

// Reads the code-length section: per offset class a 4-bit count (15 means 16) of leading count
// classes with a small number each, then DirekteKode, HrelKode and IROKode lengths.
void readCodeLengths();
// Assigns the canonical codes, writes "kodetre.tmp" and gives the final code counter.
uint32_t assignCodes();
