/*
 * Runs every set of edge-case streams through the decoder and checks each stream's outcome: the
 * expected output bytes, no output, or a fatal stop with status 1 and the expected reason.
 */
#include "codec/symbol_decoder.h"

#include <gtest/gtest.h>

#include "codec/decoder_testing.h"
#include "codec/edge_case_streams.h"

namespace {

using namespace decoder_testing;

class EdgeCases : public DecoderTest {};

void expectOutcome(const Outcome& outcome, const Expected& expected, const std::string& where) {
  switch (expected.kind) {
    case Expected::Output:
      // ASSERT only leaves expectOutcome, so the later streams and cases still run.
      ASSERT_TRUE(outcome.output.has_value()) << where << ": " << describe(outcome);
      EXPECT_TRUE(*outcome.output == expected.output) << where;
      break;
    case Expected::None:
      EXPECT_TRUE(outcome.isNone()) << where << ": " << describe(outcome);
      break;
    case Expected::Fatal:
      ASSERT_TRUE(outcome.fatal.has_value()) << where << ": " << describe(outcome);
      EXPECT_EQ(outcome.fatal->status, 1) << where;
      EXPECT_EQ(outcome.fatal->reason, expected.reason) << where;
      break;
  }
}

// Each case in a fresh process state, with the step-by-step trace written as usual.
TEST_F(EdgeCases, DecodeAsExpected) {
  for (const EdgeCase& c : edgeCases()) {
    // The state is reset once per case, not per stream, because match history and trace counts
    // carry from one stream to the next within a case.
    resetDecoderState();
    for (size_t i = 0; i < c.streams.size(); ++i) {
      expectOutcome(decode(c.streams[i]), c.expected[i], c.name + " (stream " + std::to_string(i) + ")");
    }
  }
}

}  // namespace
