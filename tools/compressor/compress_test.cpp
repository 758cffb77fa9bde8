/*
 * Round-trips every level through the test decoder on inputs from empty to several megabytes,
 * checking the leading checksum, the decoded length, the bytes, and that the whole stream is read.
 * Other tests check that a stream decodes the same after other streams, that an 18,000,000-byte
 * run compresses to under 200 bytes, that parses reach the format's farthest offset and no
 * farther, that level 3 uses history steps and beats level 1, and that bad levels and oversized
 * inputs throw.
 */
#include "tools/compressor/compress.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "codec/decoder_testing.h"
#include "codec/stream_checksum.h"
#include "tools/compressor/parse_check.h"
#include "tools/compressor/test_inputs.h"
#include "tools/greedy/sample_data.h"

namespace {

using decoder_testing::bytesOf;
using decoder_testing::decode;
using decoder_testing::DecoderTest;

class CompressRoundTrip : public DecoderTest {
 protected:
  void SetUp() override {
    DecoderTest::SetUp();
    traceState.traceCount = kTraceRecordCap;  // large inputs: no trace records, fast decoding
  }
};

struct NamedInput {
  std::string name;
  std::vector<uint8_t> bytes;
};

// Repeats the unit cyclically and cuts it off at size; "ab" over 5001 bytes ends on a lone 'a'.
std::vector<uint8_t> pattern(const std::string& unit, size_t size) {
  std::vector<uint8_t> out(size);
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(unit[i % unit.size()]);
  return out;
}

// Sanitized builds use a tenth of the large input, 300,000 bytes instead of 3,000,000.
const size_t kLarge = kSanitizedBuild ? 300000 : 3000000;

std::vector<NamedInput> roundTripInputs() {
  return {
      {"empty", {}},
      {"one byte", {'a'}},
      {"one literal run, one symbol", bytesOf("abcde")},
      {"run of one byte", std::vector<uint8_t>(100000, 'x')},
      {"two-byte pattern", pattern("ab", 5001)},
      {"text", sampleData(200000, 1)},
      {"noise", noiseBytes(70000, 2)},
      {"repeats 100,000 and 524,272 back", farRepeats(620000, {100000, 524272}, 3000)},
      {"mixed", mixedData(kLarge, 3)},
  };
}

TEST_F(CompressRoundTrip, EveryLevelDecodesToTheInput) {
  for (const NamedInput& input : roundTripInputs()) {
    const uint32_t size = static_cast<uint32_t>(input.bytes.size());
    for (int level = kFastestLevel; level <= kStrongestLevel; ++level) {
      SCOPED_TRACE(input.name + ", level " + std::to_string(level));
      const std::vector<uint8_t> stream = compress(input.bytes.data(), size, level);
      // The stored checksum leads the stream, most significant byte first.
      ASSERT_GE(stream.size(), 4u);
      // The four bytes are read most significant first, matching how the stream stores them.
      const uint32_t stored = uint32_t{stream[0]} << 24 | uint32_t{stream[1]} << 16 |
                              uint32_t{stream[2]} << 8 | stream[3];
      EXPECT_EQ(stored, StreamChecksum(input.bytes.data(), size));
      const auto outcome = decode(stream);
      ASSERT_TRUE(outcome.output.has_value()) << describe(outcome);
      EXPECT_EQ(decodedLength(), size);
      EXPECT_TRUE(*outcome.output == input.bytes);
      // The reader's byte position must equal the stream length: no padding or trailing bytes
      // beyond what the decoder consumes.
      EXPECT_EQ(bitReader.indKompr, stream.size());  // no byte of the stream is left over
    }
  }
}

TEST_F(CompressRoundTrip, StreamsDecodeAfterOtherStreamsAndInAFreshDecoder) {
  // The decoder keeps its match history from stream to stream; a stream must not lean on it.
  const std::vector<uint8_t> first = sampleData(60000, 7);
  const std::vector<uint8_t> second = sampleData(60000, 8);
  const auto a = compress(first.data(), static_cast<uint32_t>(first.size()));
  const auto b = compress(second.data(), static_cast<uint32_t>(second.size()));
  // The order a, b, b, a decodes each stream once right after itself and once after the other, so
  // either stream's leftover history precedes each.
  for (const auto* stream : {&a, &b, &b, &a}) {
    const auto outcome = decode(*stream);
    ASSERT_TRUE(outcome.output.has_value()) << describe(outcome);
    EXPECT_TRUE(*outcome.output == (stream == &a ? first : second));
  }
}

TEST_F(CompressRoundTrip, CountsBeyondEveryLengthCodeForm) {
  if (kSanitizedBuild) GTEST_SKIP() << "18 MB input; the normal build covers it";
  // A run of 18,000,000 bytes: one literal and one match whose count needs the 32-bit form.
  const std::vector<uint8_t> zeros(18000000, 0);
  // Only level 1 here: the priced levels would build a match table over all 18,000,000 positions.
  const auto stream = compress(zeros.data(), static_cast<uint32_t>(zeros.size()), kFastestLevel);
  EXPECT_LT(stream.size(), 200u);
  const auto outcome = decode(stream);
  ASSERT_TRUE(outcome.output.has_value()) << describe(outcome);
  EXPECT_TRUE(*outcome.output == zeros);
}

TEST(CompressionParse, ReachesFarButNeverPastTheLastOffset) {
  // Blocks repeated 100,000, 524,272 and 524,273 bytes back: the first two are matched from
  // there, the last can only be matched from its nearer copies, if at all.
  const std::vector<uint8_t> input = farRepeats(700000, {100000, 524272, 524273}, 2000);
  for (int level = kFastestLevel; level <= kStrongestLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const Parse parse = compressionParse(input.data(), static_cast<uint32_t>(input.size()), level);
    EXPECT_EQ(checkParse(input.data(), static_cast<uint32_t>(input.size()), parse), "");
    uint32_t farthest = 0;
    bool beyond65536 = false;
    for (const ParseStep& step : parse) {
      if (step.kind == StepKind::Literals) continue;
      farthest = std::max(farthest, step.offset);
      // Requires some match with an offset in that range, where the planted 100,000-byte repeat
      // lies.
      beyond65536 |= step.offset > 65536 && step.offset < 200000;
    }
    EXPECT_TRUE(beyond65536);
    // The farthest offset used must be the format's limit itself: the 524,272 repeat is taken at
    // full distance and no step goes past it.
    EXPECT_EQ(farthest, format::kMaxOffset);
  }
}

TEST(CompressionParse, StrongestLevelUsesTheMatchHistoryAndBeatsTheFastLevel) {
  const std::vector<uint8_t> input = sampleData(kSanitizedBuild ? 100000 : 400000, 5);
  const uint32_t size = static_cast<uint32_t>(input.size());
  const Parse parse = compressionParse(input.data(), size, kStrongestLevel);
  EXPECT_EQ(checkParse(input.data(), size, parse), "");
  size_t hrel = 0;
  size_t iro = 0;
  for (const ParseStep& step : parse) {
    hrel += step.kind == StepKind::Hrel;
    iro += step.kind == StepKind::Iro;
  }
  EXPECT_GT(hrel, 0u);
  EXPECT_GT(iro, 0u);
  const size_t strongest = compress(input.data(), size, kStrongestLevel).size();
  const size_t fast = compress(input.data(), size, kFastestLevel).size();
  EXPECT_LT(strongest, fast);
  // The fast level must also shrink this text to under a third, so the comparison is between two
  // working parses.
  EXPECT_LT(fast, size / 3);
}

TEST(Compress, RefusesLevelsAndInputsItCannotServe) {
  const uint8_t byte = 'a';
  EXPECT_THROW(compress(&byte, 1, 0), std::invalid_argument);
  EXPECT_THROW(compress(&byte, 1, kStrongestLevel + 1), std::invalid_argument);
  // The decoder takes at most 30,000,000 bytes; the size alone decides, the bytes are not read.
  EXPECT_THROW(compress(&byte, 30000001, kFastestLevel), std::length_error);
}

}  // namespace
