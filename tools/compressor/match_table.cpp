/*
 * Runs the tree finder over the input once and stores each match in one 32-bit word, its count
 * above the low 19 bits and its offset minus one in them. first_[pos] indexes the first match of
 * pos and first_[pos + 1] ends it, so size() is their difference. niceCount is clamped to 4..8191
 * so that each count fits in the 13 bits left above the offset.
 */
#include "tools/compressor/match_table.h"

#include <algorithm>

#include "tools/compressor/common_length.h"

MatchTable::MatchTable(const uint8_t* data, uint32_t size, BinaryTreeMatchFinderOptions options)
    : niceCount_(std::clamp<uint32_t>(options.niceCount, 4, (1u << (32 - kOffsetBits)) - 1)),
      first_(static_cast<size_t>(size) + 1, 0) {
  options.niceCount = niceCount_;
  BinaryTreeMatchFinder finder(data, size, options);
  packed_.reserve(size / 2 + 16);
  FoundMatch found[BinaryTreeMatchFinder::kMaxMatchesPerPosition];
  uint32_t pos = 0;
  while (pos < size) {
    first_[pos] = static_cast<uint32_t>(packed_.size());
    const uint32_t n = finder.find(pos, found);
    for (uint32_t i = 0; i < n; ++i) {
      // Storing offset - 1 lets an offset of exactly 2^19 fit in the 19 bits.
      packed_.push_back(found[i].count << kOffsetBits | (found[i].offset - 1));
    }
    uint32_t next = pos + 1;
    if (n > 0 && found[n - 1].count >= niceCount_) {
      // The parse takes this match whole; measure how far it really goes.
      const uint32_t offset = found[n - 1].offset;
      const uint32_t end =
          pos + commonLength(data + pos, data + pos - offset, found[n - 1].count, size - pos);
      // Positions inside the long match get empty ranges and are only inserted into the tree,
      // keeping it complete for later lookups.
      for (; next < end; ++next) {
        first_[next] = static_cast<uint32_t>(packed_.size());
        finder.skip(next);
      }
    }
    pos = next;
  }
  first_[size] = static_cast<uint32_t>(packed_.size());
}
