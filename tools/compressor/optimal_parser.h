// The strongest level's parse: a shortest path through the input, priced by symbol costs of an
// earlier pass, that follows the decoder's match history along each path so that a match can
// be written by its offset again (IROKode) or by the classes of a recent match (HrelKode)
// where that is cheaper.
#pragma once

#include <cstdint>

#include "tools/compressor/lz_parse.h"
#include "tools/compressor/match_table.h"
#include "tools/compressor/symbol_prices.h"

struct OptimalParseOptions {
  uint32_t horizon = 4096;  // positions priced ahead before the best path is fixed
  // Counts up to this are priced one by one; of a longer match only the class boundaries and
  // its full count are (the counts between cost the same bits and lead to similar places).
  uint32_t everyCountUpTo = 48;
  // 2: beside the cheapest way to each position keep the second cheapest, whose other history
  // may let later matches name a recent offset; it goes on with literals and recent offsets.
  uint32_t arrivals = 1;
};

Parse optimalParse(const uint8_t* data, uint32_t size, const MatchTable& matches,
                   const SymbolPrices& prices, OptimalParseOptions options = {});
