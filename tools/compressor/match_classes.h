// What each part of a match or literal run costs in the stream, beside its symbol: the
// compressor's view of the count and offset classes of codec/stream_format.h.
#pragma once

#include <cstdint>

#include "codec/stream_format.h"

constexpr uint32_t kMinMatchCount = 2;

// Bits of the length code for the value v (selector, width choice and value field).
constexpr uint32_t lengthCodeCost(uint32_t v) {
  if (v < 4) return 2 + 2;
  if (v < 20) return 2 + 4;
  if (v < 276) return 3 + 8;
  if (v < 4372) return 3 + 12;
  if (v < 266516) return 3 + 18;
  if (v < 17043732) return 4 + 24;
  return 4 + 32;
}

// The largest count a class gives, within 32 bits.
constexpr uint32_t countClassLast32(unsigned ga) {
  return ga == format::kCountClassWithLengthCode ? UINT32_MAX
                                                 : static_cast<uint32_t>(format::countClassLast(ga));
}

// Extra bits that follow the symbol of a match of this count.
constexpr uint32_t countExtraCost(uint32_t count) {
  const unsigned ga = format::countClassOf(count);
  return ga == format::kCountClassWithLengthCode ? lengthCodeCost(count - 129)
                                                 : static_cast<uint32_t>(format::kCountExtraBits[ga]);
}

// A run of literal bytes: its symbol, and eight bits per byte plus a length code for runs of
// eight and more.
constexpr unsigned literalRunSymbol(uint32_t run) {
  return format::direkteSymbol(run < 8 ? run - 1 : 7);
}
constexpr uint32_t literalRunExtraCost(uint32_t run) {
  return 8 * run + (run < 8 ? 0 : lengthCodeCost(run - 8));
}
