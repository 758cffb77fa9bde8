#include "tools/compressor/symbol_prices.h"

#include <algorithm>
#include <cmath>

SymbolPrices pricesFromFrequencies(const SymbolFrequencies& frequencies) {
  uint64_t total = 0;
  for (uint64_t f : frequencies) total += f;
  // A symbol's share of the stream: what an ideal code would spend on it, within the lengths
  // the format allows. Shares steer the parse a little better than whole code lengths do.
  const double rareBits = std::min(std::log2(static_cast<double>(total) + 2.0) + 1.0, 16.0);
  SymbolPrices prices;
  for (unsigned s = 0; s < format::kSymbolCount; ++s) {
    const double bits =
        frequencies[s] == 0
            ? rareBits
            : std::clamp(std::log2(static_cast<double>(total) / static_cast<double>(frequencies[s])),
                         1.0, static_cast<double>(format::kMaxCodeLength));
    prices.symbol[s] = static_cast<uint32_t>(bits * kPriceScale + 0.5);
  }
  return prices;
}

SymbolPrices firstPassPrices(const SymbolFrequencies& frequencies) {
  SymbolPrices prices = pricesFromFrequencies(frequencies);
  // A parse that never named a recent match gives no prices for doing so; start them as the
  // moderately frequent symbols they usually become, and let the passes correct that.
  constexpr uint32_t kRecentMatchBits = 5;
  for (unsigned s = format::kFirstHrel; s < format::kSymbolCount; ++s) {
    prices.symbol[s] = std::min(prices.symbol[s], kRecentMatchBits * kPriceScale);
  }
  return prices;
}
