#include "tools/compressor/binary_tree_match_finder.h"

#include <gtest/gtest.h>

#include "codec/stream_format.h"
#include "tools/compressor/common_length.h"
#include "tools/compressor/test_inputs.h"
#include "tools/greedy/sample_data.h"

namespace {

// Against a search of every earlier position: each match found is real, counts grow, each count
// comes at its nearest offset, and the longest is found. (Three-byte matches go through a hash,
// so one of them may now and then be missed or found farther back; this input has no such case.)
TEST(BinaryTreeMatchFinder, FindsWhatAnExhaustiveSearchFinds) {
  std::vector<uint8_t> input = sampleData(5000, 11);
  const std::vector<uint8_t> noise = noiseBytes(500, 12);
  input.insert(input.end(), noise.begin(), noise.end());
  input.insert(input.end(), 300, 'z');
  input.insert(input.end(), input.begin() + 100, input.begin() + 900);
  const uint32_t size = static_cast<uint32_t>(input.size());
  const uint32_t nice = 40;
  BinaryTreeMatchFinder finder(input.data(), size, {nice, 1000});
  FoundMatch found[BinaryTreeMatchFinder::kMaxMatchesPerPosition];
  for (uint32_t pos = 0; pos < size; ++pos) {
    const uint32_t n = finder.find(pos, found);
    const uint32_t limit = std::min(nice, size - pos);
    // nearest[c]: the nearest offset whose common length is at least c.
    std::vector<uint32_t> nearest(limit + 1, 0);
    uint32_t longest = 0;
    for (uint32_t offset = 1; offset <= pos; ++offset) {
      const uint32_t len =
          commonLength(input.data() + pos, input.data() + pos - offset, 0, limit);
      for (uint32_t c = 2; c <= len; ++c) {
        if (nearest[c] == 0) nearest[c] = offset;
      }
      longest = std::max(longest, len);
    }
    SCOPED_TRACE("position " + std::to_string(pos));
    uint32_t previous = 1;
    for (uint32_t i = 0; i < n; ++i) {
      const FoundMatch m = found[i];
      ASSERT_GT(m.count, previous);
      ASSERT_LE(m.offset, pos);
      EXPECT_EQ(commonLength(input.data() + pos, input.data() + pos - m.offset, 0, limit),
                m.count);
      EXPECT_EQ(m.offset, nearest[m.count]);
      previous = m.count;
    }
    EXPECT_EQ(n == 0 ? 0 : found[n - 1].count, longest < 2 ? 0 : longest);
  }
}

TEST(BinaryTreeMatchFinder, NeverReachesPastTheFarthestOffset) {
  // The same block 524,272 and 524,273 bytes apart: only the first distance is a match.
  const std::vector<uint8_t> input = farRepeats(600000, {524272, 524273}, 64);
  BinaryTreeMatchFinder finder(input.data(), static_cast<uint32_t>(input.size()), {});
  FoundMatch found[BinaryTreeMatchFinder::kMaxMatchesPerPosition];
  uint32_t farthest = 0;
  for (uint32_t pos = 0; pos < input.size(); ++pos) {
    const uint32_t n = finder.find(pos, found);
    for (uint32_t i = 0; i < n; ++i) {
      EXPECT_LE(found[i].offset, format::kMaxOffset);
      if (found[i].count >= 32) farthest = std::max(farthest, found[i].offset);
    }
  }
  EXPECT_EQ(farthest, format::kMaxOffset);
}

}  // namespace
