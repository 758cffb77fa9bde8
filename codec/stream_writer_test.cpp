/*
 * Checks the writers bit by bit against hand-written strings. It covers field order and zero
 * padding, the first and last value of each length-code form, the group counts of the code-length
 * section, canonical codes with their extra bits, and the argument checks that throw.
 */
#include "codec/stream_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// The bits of a byte vector as a string of '0' and '1', for comparing against hand-written
// fields.
std::string bitString(const std::vector<uint8_t>& bytes, size_t bitCount) {
  std::string out;
  // Bit i sits in byte i / 8 at shift 7 - i % 8, because fields are written most significant bit
  // first.
  for (size_t i = 0; i < bitCount; ++i) out.push_back((bytes[i / 8] >> (7 - i % 8)) & 1 ? '1' : '0');
  return out;
}

TEST(BitWriter, WritesMostSignificantBitFirstAndFillsWithZeros) {
  BitWriter bits;
  bits.writeBits(0b101, 3);
  // Together with the 3 bits before and the 1 bit after, this makes 36 bits, so finish adds 4 zero
  // bits to give 5 bytes.
  bits.writeBits(0x01020304, 32);
  bits.writeBits(1, 1);
  EXPECT_EQ(bits.bitCount(), 36u);
  std::vector<uint8_t> out = bits.finish();
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(bitString(out, 40), "101" "00000001000000100000001100000100" "1" "0000");
  EXPECT_EQ(bits.bitCount(), 0u);
}

TEST(BitWriter, LengthCodesTakeTheirShortestForm) {
  struct Case {
    uint32_t value;
    const char* bits;
  };
  // The cases come in pairs, the first and last value of each form, and each field is value minus
  // the form's base. Example: 480818 - 266516 = 214302, which is 0x03451E in 24 bits.
  const Case cases[] = {
      {0, "0000"},
      {3, "0011"},
      {4, "010000"},
      {19, "011111"},
      {20, "100" "00000000"},
      {275, "100" "11111111"},
      {276, "101" "000000000000"},
      {4371, "101" "111111111111"},
      {4372, "110" "000000000000000000"},
      {266515, "110" "111111111111111111"},
      {266516, "1110" "000000000000000000000000"},
      {480818, "1110" "000000110100010100011110"},
      {17043731, "1110" "111111111111111111111111"},
      {17043732, "1111" "00000000000000000000000000000000"},
      {0xFFFFFFFF, "1111" "11111110111110111110111011101011"},
  };
  for (const auto& c : cases) {
    BitWriter bits;
    bits.writeLengthCode(c.value);
    size_t n = bits.bitCount();
    // Also checks that lengthCodeBits agrees with the number of bits actually written.
    EXPECT_EQ(n, lengthCodeBits(c.value)) << c.value;
    EXPECT_EQ(bitString(bits.finish(), n), c.bits) << c.value;
  }
}

TEST(CodeLengthSection, GroupCountsCoverTheLeadingRunOfCodes) {
  SymbolLengths lengths = noCodes();
  lengths[format::tabSymbol(0, 0)] = 2;   // group 0: one entry
  lengths[format::tabSymbol(14, 1)] = 3;  // group 1: exactly 15 entries, sent as 16
  lengths[format::tabSymbol(15, 2)] = 4;  // group 2: 16 entries
  lengths[format::direkteSymbol(0)] = 1;
  BitWriter bits;
  writeCodeLengthSection(bits, lengths);
  size_t n = bits.bitCount();
  std::string s = bitString(bits.finish(), n);
  // Group 0: one entry of length 2. Group 1: ga 0..13 are 16 (0000), ga 14 is 3, ga 15 is 16.
  std::string expected = "0001" "0010" "1111" + std::string(14 * 4, '0') + "0011" "0000";
  expected += "1111" + std::string(15 * 4, '0') + "0100";
  expected += std::string(12 * 4, '0');  // groups 3..14: count 0
  expected += "0001" + std::string(19 * 4, '0');  // DirekteKode 0 is 1, the rest 16
  EXPECT_EQ(s, expected);
}

TEST(StreamWriter, EmitsSymbolsWithTheirExtraBits) {
  SymbolLengths lengths = noCodes();
  // HrelKode 0 gets code 0, TabKode (0,0) 10, DirekteKode 5 11 (the canonical example).
  lengths[format::hrelSymbol(0)] = 1;
  lengths[format::tabSymbol(0, 0)] = 2;
  lengths[format::direkteSymbol(5)] = 2;
  StreamWriter w;
  w.useCodeLengths(lengths);
  // Lengths 1, 2 and 2 fill the code space exactly (1/2 + 1/4 + 1/4), so the assignment is
  // complete.
  EXPECT_EQ(w.finalCounter(), 0x10000u);
  EXPECT_EQ(w.code(format::hrelSymbol(0)), 0u);
  EXPECT_EQ(w.code(format::tabSymbol(0, 0)), 2u);
  EXPECT_EQ(w.code(format::direkteSymbol(5)), 3u);

  w.writeMatch(2, 6);   // TabKode (0,0), offset field 0101
  // History entry 0 is the match just written, so HrelKode 0 reuses TabKode (0,0).
  w.writeHrelKode(0, 2, 16);  // same classes, offset field 1111
  EXPECT_EQ(w.history().recent(0).tag, format::tabTag(0, 0));
  EXPECT_EQ(w.history().recent(0).offset, 16u);
  EXPECT_EQ(w.history().recent(1).offset, 6u);
  size_t n = w.bits().bitCount();
  // Count class 0 has no extra bits, so each symbol code is followed directly by its four offset
  // bits.
  EXPECT_EQ(bitString(w.finish(), n), "10" "0101" "0" "1111");
}

TEST(StreamWriter, RefusesWhatTheDecoderWouldReadDifferently) {
  SymbolLengths lengths = noCodes();
  lengths[format::tabSymbol(5, 0)] = 1;
  lengths[format::tabSymbol(11, 0)] = 2;
  StreamWriter w;
  w.useCodeLengths(lengths);
  // Offset 17 falls in offset class 1, where no TabKode has a code.
  EXPECT_THROW(w.writeMatch(7, 17), std::invalid_argument);  // offset class 1 has no code
  EXPECT_THROW(w.writeTabKode(11, 0, 17, 1), std::invalid_argument);  // count outside 13..16
  EXPECT_THROW(w.writeOffsetBits(0, 17), std::invalid_argument);
  w.writeMatch(7, 3);
  // Entry 0 is the (5,0) match of count 7 just written, and 8 differs from it.
  EXPECT_THROW(w.writeIroKode(0, 8), std::invalid_argument);  // class 5 has a fixed count
  EXPECT_THROW(w.writeDirekteKode(1), std::invalid_argument);  // no literal code
}

}  // namespace
