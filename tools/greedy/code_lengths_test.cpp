/*
 * Checks lengthsFromFrequencies on a skewed input that needs the length limit, and on inputs with
 * no symbol or one symbol.
 */
#include "tools/greedy/code_lengths.h"

#include <gtest/gtest.h>

namespace {

// Sum of 2^(15 - length) over the symbols with a code: 2^15 for a complete code.
uint64_t kraftSum(const SymbolLengths& lengths) {
  uint64_t sum = 0;
  for (uint8_t l : lengths)
    if (l <= format::kMaxCodeLength) sum += uint64_t{1} << (format::kMaxCodeLength - l);
  return sum;
}

TEST(CodeLengths, LimitsSkewedFrequenciesToFifteenBitsAndStaysComplete) {
  std::array<uint64_t, format::kSymbolCount> frequencies{};
  // Fibonacci weights would give a tree 40 levels deep without the limit.
  uint64_t a = 1, b = 1;
  for (unsigned s = 0; s < 40; ++s) {
    frequencies[s * 6] = a;
    uint64_t c = a + b;
    a = b;
    b = c;
  }
  SymbolLengths lengths = lengthsFromFrequencies(frequencies);
  for (unsigned s = 0; s < format::kSymbolCount; ++s) {
    if (frequencies[s] == 0) {
      EXPECT_EQ(lengths[s], format::kNoCode) << s;
    } else {
      EXPECT_GE(lengths[s], 1) << s;
      EXPECT_LE(lengths[s], format::kMaxCodeLength) << s;
    }
  }
  // A sum of exactly 2^15 means the limited lengths still fill the code space: not over-full and
  // with no gaps.
  EXPECT_EQ(kraftSum(lengths), uint64_t{1} << 15);
}

TEST(CodeLengths, NoneOrOneSymbol) {
  std::array<uint64_t, format::kSymbolCount> frequencies{};
  EXPECT_EQ(lengthsFromFrequencies(frequencies), noCodes());
  // A lone symbol gets length 1, not 0, so it still has a one-bit code.
  frequencies[format::direkteSymbol(7)] = 5;
  SymbolLengths one = noCodes();
  one[format::direkteSymbol(7)] = 1;
  EXPECT_EQ(lengthsFromFrequencies(frequencies), one);
}

}  // namespace
