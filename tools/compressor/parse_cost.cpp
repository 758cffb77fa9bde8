/*
 * Maps each parse step to the symbol it is written with and to the bits that follow that symbol,
 * counts how often each symbol is used, and adds these up into the exact size of the stream.
 * streamBits has to agree with what writeParsedStream produces, and the tests check this to the
 * byte for every level.
 */
#include "tools/compressor/parse_cost.h"

// TabKode symbols are chosen by both classes; HrelKode and IROKode symbols only by the history
// entry they name.
unsigned stepSymbol(const ParseStep& step) {
  switch (step.kind) {
    case StepKind::Literals: return literalRunSymbol(step.count);
    case StepKind::Tab: return format::tabSymbol(step.ga, step.go);
    case StepKind::Hrel: return format::hrelSymbol(step.ref);
    case StepKind::Iro: return format::iroSymbol(step.ref);
  }
  return 0;
}

uint64_t stepExtraBits(const ParseStep& step) {
  switch (step.kind) {
    case StepKind::Literals: return literalRunExtraCost(step.count);
    case StepKind::Tab:
    case StepKind::Hrel: return countExtraCost(step.count) + format::offsetBits(step.go);
    // IROKode takes its offset from the history and so writes no offset bits; it writes count bits
    // only for a class with extra bits, the same rule checkParse enforces.
    case StepKind::Iro: return format::countHasExtraBits(step.ga) ? countExtraCost(step.count) : 0;
  }
  return 0;
}

SymbolFrequencies symbolFrequencies(const Parse& parse) {
  SymbolFrequencies frequencies{};
  for (const ParseStep& step : parse) ++frequencies[stepSymbol(step)];
  return frequencies;
}

uint32_t codeLengthSectionBits(const SymbolLengths& lengths) {
  // Every symbol from kFirstDirekte on costs 4 bits. Each offset class then adds a 4-bit group
  // count and 4 bits for each count class up to the last one that has a code.
  uint32_t bits = 4 * (format::kSymbolCount - format::kFirstDirekte);
  for (unsigned go = 0; go < format::kOffsetClasses; ++go) {
    uint32_t sent = 0;
    for (unsigned ga = 0; ga < format::kCountClasses; ++ga) {
      if (lengths[format::tabSymbol(ga, go)] != format::kNoCode) sent = ga + 1;
    }
    // When the last coded count class is 14, sent is 15 and becomes 16, so that offset class costs
    // 4 + 4 * 16 = 68 bits.
    if (sent == 15) sent = 16;  // a group count of 15 stands for 16 lengths
    bits += 4 + 4 * sent;
  }
  return bits;
}

uint64_t streamBits(const Parse& parse, uint32_t size, const SymbolLengths& lengths) {
  // The fixed 32 header bits and the coded input size come before the code lengths and symbols.
  uint64_t bits = 32 + lengthCodeCost(size) + codeLengthSectionBits(lengths);
  for (const ParseStep& step : parse) bits += lengths[stepSymbol(step)] + stepExtraBits(step);
  return bits;
}
