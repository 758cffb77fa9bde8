#include "codec/bit_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "codec/decoder_testing.h"

namespace {

using decoder_testing::DecoderTest;

class BitReaderTest : public DecoderTest {};

TEST_F(BitReaderTest, ThirtyTwoBitFieldIsBigEndianAndEmptiesTheBuffer) {
  const uint8_t stream[] = {0x01, 0x02, 0x03, 0x04, 0xA5, 0xFF};
  beginStream(stream, sizeof stream);
  EXPECT_EQ(readBits(32), 0x01020304u);
  EXPECT_EQ(bitReader.antBitIPre, 0u);
  EXPECT_EQ(bitReader.bitBuffer, 0u);
  EXPECT_EQ(bitReader.indKompr, 4u);
  // The next read refills from byte 4; only two bytes are left to load.
  EXPECT_EQ(readBits(4), 0xAu);
  EXPECT_EQ(bitReader.indKompr, 6u);
  EXPECT_EQ(bitReader.antBitIPre, 12u);
  EXPECT_EQ(bitReader.bitBuffer, 0x5FF00000u);
}

TEST_F(BitReaderTest, HeldBitsAreTheTopOfAReadThatRefills) {
  const uint8_t stream[] = {0x00, 0x00, 0x00, 0xFF, 0x80, 0x11, 0x22, 0x33, 0x44};
  beginStream(stream, sizeof stream);
  readBits(25);  // leaves 7 bits held: 1111111
  ASSERT_EQ(bitReader.antBitIPre, 7u);
  EXPECT_EQ(readBits(8), 0xFFu);  // seven held bits and the top bit of 0x80
  EXPECT_EQ(bitReader.indKompr, 8u);
  EXPECT_EQ(bitReader.antBitIPre, 31u);
  EXPECT_EQ(bitReader.bitBuffer, 0x00224466u);  // 0x80112233 with its first bit consumed
}

TEST_F(BitReaderTest, StreamEndingInsideAFieldIsAFatalStop) {
  const uint8_t stream[] = {0xAB, 0xCD, 0xEF};
  beginStream(stream, sizeof stream);
  EXPECT_EQ(readBits(20), 0xABCDEu);
  EXPECT_EQ(readBits(4), 0xFu);  // exactly the last bits: no error
  ThrowOnFatalStop throwOnFatalStop;
  try {
    readBits(1);
    FAIL() << "no fatal stop";
  } catch (const FatalStopped& stop) {
    EXPECT_EQ(stop.status, 1);
    EXPECT_EQ(stop.reason, "For kort komprimert fil");
  }
}

TEST_F(BitReaderTest, SmallNumbersAndLengthCodesReadWhatTheWriterWrites) {
  struct Case {
    uint32_t value;
    unsigned bits;
  };
  // Every boundary of the length code, and the 32-bit form's wrap.
  const Case lengthCodes[] = {{0, 4},         {3, 4},          {4, 6},         {19, 6},
                              {20, 11},       {275, 11},       {276, 15},      {4371, 15},
                              {4372, 21},     {266515, 21},    {266516, 28},   {480818, 28},
                              {17043731, 28}, {17043732, 36},  {0xFFFFFFFF, 36}};
  for (const auto& c : lengthCodes) {
    BitWriter bits;
    bits.writeLengthCode(c.value);
    bits.writeBits(0b1010, 4);
    std::vector<uint8_t> stream = bits.finish();
    beginStream(stream.data(), static_cast<uint32_t>(stream.size()));
    EXPECT_EQ(readLengthCode(), c.value);
    EXPECT_EQ(bitsConsumed(bitReader), c.bits) << c.value;
    EXPECT_EQ(readBits(4), 0b1010u) << c.value;
  }
  // The 32-bit form adds its base modulo 2^32: a field of all ones gives base - 1.
  const uint8_t wrap[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xF0};
  beginStream(wrap, sizeof wrap);
  EXPECT_EQ(readLengthCode(), 17043731u);

  const uint8_t small[] = {0x0F, 0x81};
  beginStream(small, sizeof small);
  EXPECT_EQ(readSmallNumber(), 16u);
  EXPECT_EQ(readSmallNumber(), 15u);
  EXPECT_EQ(readSmallNumber(), 8u);
  EXPECT_EQ(readSmallNumber(), 1u);
}

TEST_F(BitReaderTest, StateDependsOnlyOnTheBitsConsumed) {
  // The table-driven decoder hands its position back through setBitsConsumed; it must give the
  // state that any sequence of reads reaching that position gives.
  std::mt19937 random(7);
  std::vector<uint8_t> stream(203);
  for (auto& b : stream) b = static_cast<uint8_t>(random());
  for (int round = 0; round < 200; ++round) {
    beginStream(stream.data(), static_cast<uint32_t>(stream.size()));
    uint64_t consumed = 0;
    for (;;) {
      unsigned n = 1 + random() % 32;
      if (consumed + n > stream.size() * 8) break;
      readBits(n);
      consumed += n;
      BitReader rebuilt = bitReader;
      setBitsConsumed(rebuilt, consumed);
      ASSERT_EQ(rebuilt.indKompr, bitReader.indKompr) << consumed;
      ASSERT_EQ(rebuilt.antBitIPre, bitReader.antBitIPre) << consumed;
      ASSERT_EQ(rebuilt.bitBuffer, bitReader.bitBuffer) << consumed;
    }
  }
}

}  // namespace
