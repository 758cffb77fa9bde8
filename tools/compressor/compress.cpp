/*
 * Turns an input and a level into a parse and then a stream. Level 1 is the hash-chain parse
 * alone. Levels 2 and 3 start from that parse, build one MatchTable, and run the optimal parse for
 * a number of passes, each priced from the symbol frequencies of the pass before. Every result is
 * measured with streamBits under its own limited code lengths, and the smallest is kept.
 */
#include "tools/compressor/compress.h"

#include <stdexcept>

#include "codec/stream_format.h"
#include "tools/compressor/hash_chain_parser.h"
#include "tools/compressor/optimal_parser.h"
#include "tools/compressor/parse_cost.h"
#include "tools/compressor/parse_writer.h"

namespace {

struct PricedLevel {
  BinaryTreeMatchFinderOptions finder;
  OptimalParseOptions parse;
  uint32_t passes;
};

Parse pricedParse(const uint8_t* data, uint32_t size, const PricedLevel& level) {
  // The first prices come from the fast parse; each pass then prices by the one before, and the
  // smallest result wins (passes may oscillate).
  Parse best = hashChainParse(data, size);
  SymbolFrequencies frequencies = symbolFrequencies(best);
  // The fast parse's size is the bar each priced pass must beat, so a priced level never returns a
  // parse that streamBits measures larger.
  uint64_t bestBits = streamBits(best, size, limitedCodeLengths(frequencies));
  // Built once: every pass reads the same matches, and only the prices change.
  const MatchTable matches(data, size, level.finder);
  for (uint32_t pass = 0; pass < level.passes; ++pass) {
    const SymbolPrices prices =
        pass == 0 ? firstPassPrices(frequencies) : pricesFromFrequencies(frequencies);
    Parse parse = optimalParse(data, size, matches, prices, level.parse);
    frequencies = symbolFrequencies(parse);
    const uint64_t bits = streamBits(parse, size, limitedCodeLengths(frequencies));
    if (bits < bestBits) {
      bestBits = bits;
      best = std::move(parse);
    }
  }
  return best;
}

}  // namespace

Parse compressionParse(const uint8_t* data, uint32_t size, int level) {
  if (level < kFastestLevel || level > kStrongestLevel) {
    throw std::invalid_argument("compression level outside 1..3");
  }
  if (size > kMaxCompressInput) {
    throw std::length_error("input longer than 30,000,000 bytes");
  }
  switch (level) {
    case 1: return hashChainParse(data, size);
    // Level 2: niceCount 64, default parse options, one pass. Level 3: niceCount 512, two arrivals
    // kept per position, three passes.
    case 2: return pricedParse(data, size, {{64, 16}, {}, 1});
    default: return pricedParse(data, size, {{512, 48}, {.arrivals = 2}, 3});
  }
}

std::vector<uint8_t> compress(const uint8_t* data, uint32_t size, int level) {
  return writeParsedStream(data, size, compressionParse(data, size, level));
}
