// What the parse expects each symbol to cost, in sixteenths of a bit, taken from the symbol
// frequencies of an earlier parse of the same input.
#pragma once

#include <cstdint>

#include "tools/compressor/code_lengths.h"
#include "tools/compressor/match_classes.h"

constexpr uint32_t kPriceScale = 16;

struct SymbolPrices {
  uint32_t symbol[format::kSymbolCount];

  uint32_t tab(unsigned ga, unsigned go) const { return symbol[format::tabSymbol(ga, go)]; }
  uint32_t hrel(unsigned ref) const { return symbol[format::hrelSymbol(ref)]; }
  uint32_t iro(unsigned ref) const { return symbol[format::iroSymbol(ref)]; }
  // A run of `run` literal bytes with its symbol and length.
  uint32_t literalRun(uint32_t run) const {
    return run == 0 ? 0 : symbol[literalRunSymbol(run)] + kPriceScale * literalRunExtraCost(run);
  }
};

// Prices from the code that these frequencies give; a symbol that did not occur is priced as a
// rare one, so that the parse can still take it up where it saves enough.
SymbolPrices pricesFromFrequencies(const SymbolFrequencies& frequencies);
// The same, with recent-match symbols priced as common ones even where the frequencies come
// from a parse that did not use them.
SymbolPrices firstPassPrices(const SymbolFrequencies& frequencies);
