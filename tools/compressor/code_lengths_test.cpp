/*
 * Checks limitedCodeLengths against the two measures a prefix code must meet: its Kraft sum,
 * counted in units of 2^-15, and its coded size, compared with an unlimited Huffman code built
 * here by repeatedly merging the two lightest weights. The cases cover zero, one and two symbols,
 * a spread of weights where the 15-bit limit does not bind, and Fibonacci weights where it does,
 * at 15 bits and at 8.
 */
#include "tools/compressor/code_lengths.h"

#include <gtest/gtest.h>

#include <queue>

namespace {

// Kraft sum in units of 2^-15: 32768 for a complete code.
uint32_t kraftSum(const SymbolLengths& lengths) {
  uint32_t sum = 0;
  for (uint8_t length : lengths) {
    // A code of length L takes 2^(15-L) units, so a lone length-1 code gives 16384, half of the
    // 32768 a complete code needs.
    if (length != format::kNoCode) sum += 1u << (15 - length);
  }
  return sum;
}

uint64_t codedBits(const SymbolFrequencies& frequencies, const SymbolLengths& lengths) {
  uint64_t bits = 0;
  for (unsigned s = 0; s < format::kSymbolCount; ++s) {
    if (frequencies[s] > 0) bits += frequencies[s] * lengths[s];
  }
  return bits;
}

// The cost of an unlimited Huffman code: the sum of all merged weights.
uint64_t huffmanBits(const SymbolFrequencies& frequencies) {
  std::priority_queue<uint64_t, std::vector<uint64_t>, std::greater<>> queue;
  for (uint64_t f : frequencies) {
    if (f > 0) queue.push(f);
  }
  uint64_t bits = 0;
  while (queue.size() > 1) {
    const uint64_t a = queue.top();
    queue.pop();
    const uint64_t b = queue.top();
    queue.pop();
    // Each merge adds one bit to every symbol beneath it, so the merged weights sum to the coded
    // size; weights 1, 1, 2 merge to 2 and then 4, for 6 bits, the same as lengths 2, 2, 1.
    bits += a + b;
    queue.push(a + b);
  }
  return bits;
}

TEST(LimitedCodeLengths, NoSymbolsOneSymbolTwoSymbols) {
  SymbolFrequencies frequencies{};
  SymbolLengths lengths = limitedCodeLengths(frequencies);
  for (uint8_t length : lengths) EXPECT_EQ(length, format::kNoCode);

  frequencies[format::direkteSymbol(0)] = 7;  // a lone symbol still takes one bit
  lengths = limitedCodeLengths(frequencies);
  EXPECT_EQ(lengths[format::direkteSymbol(0)], 1);
  EXPECT_EQ(kraftSum(lengths), 16384u);

  frequencies[format::iroSymbol(5)] = 1000000;
  lengths = limitedCodeLengths(frequencies);
  EXPECT_EQ(lengths[format::direkteSymbol(0)], 1);
  // With two symbols both get one bit, however unequal their counts.
  EXPECT_EQ(lengths[format::iroSymbol(5)], 1);
}

TEST(LimitedCodeLengths, OptimalWhenTheLimitDoesNotBind) {
  SymbolFrequencies frequencies{};
  // Every third symbol gets a weight from 1 to 101 and the rest none, so the absent symbols must
  // come out as kNoCode.
  for (unsigned s = 0; s < format::kSymbolCount; s += 3) frequencies[s] = 1 + (s * 37) % 101;
  const SymbolLengths lengths = limitedCodeLengths(frequencies);
  EXPECT_EQ(kraftSum(lengths), 32768u);
  EXPECT_EQ(codedBits(frequencies, lengths), huffmanBits(frequencies));
  for (unsigned s = 0; s < format::kSymbolCount; ++s) {
    EXPECT_EQ(lengths[s] == format::kNoCode, frequencies[s] == 0) << s;
  }
}

TEST(LimitedCodeLengths, SteepFrequenciesStayWithin15Bits) {
  // Fibonacci weights would give a Huffman code 40 levels deep.
  SymbolFrequencies frequencies{};
  uint64_t a = 1;
  uint64_t b = 1;
  for (unsigned s = 0; s < 40; ++s) {
    frequencies[s * 6] = a;
    const uint64_t next = a + b;
    a = b;
    b = next;
  }
  const SymbolLengths lengths = limitedCodeLengths(frequencies);
  EXPECT_EQ(kraftSum(lengths), 32768u);
  for (unsigned s = 0; s < 40; ++s) {
    EXPECT_GE(lengths[s * 6], 1);
    EXPECT_LE(lengths[s * 6], 15);
  }
  // No longer code for a more frequent symbol.
  for (unsigned s = 1; s < 40; ++s) EXPECT_LE(lengths[s * 6], lengths[(s - 1) * 6]);
  // Strictly greater: the 15-bit limit must cost something, since the unlimited code for these
  // weights is deeper.
  EXPECT_GT(codedBits(frequencies, lengths), huffmanBits(frequencies));
  // A smaller limit is honoured too.
  const SymbolLengths short8 = limitedCodeLengths(frequencies, 8);
  for (unsigned s = 0; s < 40; ++s) EXPECT_LE(short8[s * 6], 8);
  EXPECT_EQ(kraftSum(short8), 32768u);
}

}  // namespace
