/*
 * Tests that a hand-built parse using every match kind decodes back to its input, that streamBits
 * predicts the length of the written stream at every compression level, and that checkParse names
 * the fault of each broken parse.
 */
#include "tools/compressor/parse_writer.h"

#include <gtest/gtest.h>

#include "codec/decoder_testing.h"
#include "tools/compressor/compress.h"
#include "tools/compressor/parse_check.h"
#include "tools/compressor/parse_cost.h"
#include "tools/greedy/sample_data.h"

namespace {

using decoder_testing::bytesOf;
using decoder_testing::decode;
using decoder_testing::DecoderTest;

class ParseWriter : public DecoderTest {};

TEST_F(ParseWriter, WritesRecentMatchesByReference) {
  // "abcd" again by its classes (TabKode), by its offset (IROKode 0) and by the classes of the
  // last match with another offset (HrelKode 0).
  const std::vector<uint8_t> input = bytesOf("abcdXabcdYabcdZabcdW");
  // Step fields are kind, ref, ga, go, count, offset. The tab step copies bytes 0 to 3 to 5,
  // IROKode 0 repeats offset 5 at 10, and HrelKode 0 copies from 5 to 15 with offset 10 in the
  // same classes.
  const Parse parse = {
      {StepKind::Literals, 0, 0, 0, 5, 0}, tabStep(4, 5),
      {StepKind::Literals, 0, 0, 0, 1, 0}, {StepKind::Iro, 0, 2, 0, 4, 5},
      {StepKind::Literals, 0, 0, 0, 1, 0}, {StepKind::Hrel, 0, 2, 0, 4, 10},
      {StepKind::Literals, 0, 0, 0, 1, 0},
  };
  // The parse is checked first, so a faulty parse is reported as such and not as a decoding
  // mismatch.
  ASSERT_EQ(checkParse(input.data(), 20, parse), "");
  const auto outcome = decode(writeParsedStream(input.data(), 20, parse));
  ASSERT_TRUE(outcome.output.has_value()) << describe(outcome);
  EXPECT_EQ(*outcome.output, input);
}

TEST(ParseCost, PricesTheStreamToTheBit) {
  const std::vector<uint8_t> input = sampleData(100000, 4);
  const uint32_t size = static_cast<uint32_t>(input.size());
  for (int level = kFastestLevel; level <= kStrongestLevel; ++level) {
    const Parse parse = compressionParse(input.data(), size, level);
    const uint64_t bits = streamBits(parse, size, limitedCodeLengths(symbolFrequencies(parse)));
    // Bits are rounded up to whole bytes: 801 bits must give a stream of 101 bytes.
    EXPECT_EQ((bits + 7) / 8, writeParsedStream(input.data(), size, parse).size()) << level;
  }
}

TEST(CheckParse, FindsStepsTheDecoderWouldGetWrong) {
  const std::vector<uint8_t> input = bytesOf("abcdXabcdYabcd");
  const ParseStep lit5{StepKind::Literals, 0, 0, 0, 5, 0};
  const ParseStep lit1{StepKind::Literals, 0, 0, 0, 1, 0};
  // The input "abcdXabcdYabcd" has 14 bytes. Ref 1 has not been written yet; the Hrel case uses
  // count class 3 against the entry's 2; tabStep(4, 4) at 5 reads "bcdX"; after one literal,
  // offset 2 reaches before byte 0; 9 of 14 bytes are covered; a count of 5 at 10 ends at 15.
  const struct {
    Parse parse;
    const char* fault;  // nullptr: sound
  } cases[] = {
      {{lit5, tabStep(4, 5), lit1, {StepKind::Iro, 0, 2, 0, 4, 5}}, nullptr},
      {{lit5, tabStep(4, 5), lit1, {StepKind::Iro, 1, 2, 0, 4, 5}}, "not written"},
      {{lit5, tabStep(4, 5), lit1, {StepKind::Iro, 0, 2, 0, 3, 5}, lit1}, "count"},
      {{lit5, tabStep(4, 5), lit1, {StepKind::Hrel, 0, 3, 0, 4, 10}}, "classes"},
      {{lit5, tabStep(4, 4)}, "copies other bytes"},
      {{{StepKind::Literals, 0, 0, 0, 1, 0}, tabStep(13, 2)}, "before the start"},
      {{lit5, tabStep(4, 5)}, "covers"},
      {{lit5, tabStep(4, 5), lit1, tabStep(5, 5)}, "past the end"},
  };
  for (const auto& c : cases) {
    const std::string fault = checkParse(input.data(), 14, c.parse);
    if (c.fault) {
      // A fault counts as found when its text contains the expected words anywhere.
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    } else {
      EXPECT_EQ(fault, "");
    }
  }
}

}  // namespace
