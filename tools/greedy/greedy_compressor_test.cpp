/*
 * Round-trip tests. Every stream from greedyCompress must decode back to its input on both decoder
 * paths. Sample data must compress to under half its size, and more with recent offsets than
 * without.
 */
#include "tools/greedy/greedy_compressor.h"

#include <gtest/gtest.h>

#include "codec/decoder_testing.h"
#include "tools/greedy/sample_data.h"

namespace {

using decoder_testing::decode;
using decoder_testing::DecoderTest;

class GreedyRoundTrip : public DecoderTest {};

std::vector<uint8_t> repeatedByte(size_t n) { return std::vector<uint8_t>(n, 'x'); }

std::vector<uint8_t> counting(size_t n) {
  std::vector<uint8_t> out(n);
  // Steps of 7 repeat every 256 bytes, and i >> 9 shifts the pattern by one every 512 bytes, so
  // matches at offset 256 break at each 512-byte boundary.
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(i * 7 + (i >> 9));
  return out;
}

TEST_F(GreedyRoundTrip, DecodesToTheInputOnBothPaths) {
  // The empty and one-byte inputs cover streams with no symbol or a single symbol.
  const std::vector<std::vector<uint8_t>> inputs = {
      {},
      {'a'},
      decoder_testing::bytesOf("abcabcabcabcabcabc"),
      repeatedByte(100000),
      counting(70000),
      sampleData(300000, 1),
  };
  // Runs every input on the plain path and then on the table-driven path, resetting the decoder
  // state before each one.
  for (bool tables : {false, true}) {
    for (const auto& input : inputs) {
      resetDecoderState();
      decoderSettings.tableDrivenPath = tables;
      traceState.traceCount = kTraceRecordCap;  // no trace: the table-driven path may run
      std::vector<uint8_t> stream = greedyCompress(input.data(), static_cast<uint32_t>(input.size()));
      auto outcome = decode(stream);
      ASSERT_TRUE(outcome.output.has_value()) << describe(outcome) << " for " << input.size();
      EXPECT_EQ(*outcome.output, input);
      EXPECT_EQ(bitReader.indKompr, stream.size());  // the whole stream was needed
    }
  }
}

TEST_F(GreedyRoundTrip, CompressesAndUsesRecentOffsets) {
  std::vector<uint8_t> input = sampleData(200000, 2);
  std::vector<uint8_t> with = greedyCompress(input.data(), static_cast<uint32_t>(input.size()));
  GreedyOptions without;
  without.useRecentOffsets = false;
  std::vector<uint8_t> plain = greedyCompress(input.data(), static_cast<uint32_t>(input.size()), without);
  EXPECT_LT(with.size(), input.size() / 2);
  EXPECT_LT(with.size(), plain.size());
}

TEST_F(GreedyRoundTrip, StreamsDecodeWhateverHistoryEarlierStreamsLeft) {
  std::vector<uint8_t> first = sampleData(50000, 3);
  std::vector<uint8_t> second = sampleData(50000, 4);
  // The decoder state is not reset between the two decodes, so the second decode starts with
  // whatever history the first left.
  traceState.traceCount = kTraceRecordCap;
  auto a = decode(greedyCompress(first.data(), static_cast<uint32_t>(first.size())));
  auto b = decode(greedyCompress(second.data(), static_cast<uint32_t>(second.size())));
  ASSERT_TRUE(a.output && b.output);
  EXPECT_EQ(*a.output, first);
  EXPECT_EQ(*b.output, second);
}

}  // namespace
