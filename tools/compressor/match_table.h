// Every match the tree finder sees, looked up once for the whole input so that the iterated
// parse can read them again on each pass. Positions inside a match of at least niceCount are
// only inserted, not looked up: the parse takes such a match whole and never starts there.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/compressor/binary_tree_match_finder.h"

class MatchTable {
 public:
  MatchTable(const uint8_t* data, uint32_t size, BinaryTreeMatchFinderOptions options);

  uint32_t niceCount() const { return niceCount_; }
  // The matches at `pos`, counts increasing; a count of niceCount may go on further.
  uint32_t size(uint32_t pos) const { return first_[pos + 1] - first_[pos]; }
  FoundMatch at(uint32_t pos, uint32_t i) const {
    const uint32_t packed = packed_[first_[pos] + i];
    return {packed >> kOffsetBits, (packed & ((1u << kOffsetBits) - 1)) + 1};
  }

 private:
  static constexpr uint32_t kOffsetBits = 19;
  uint32_t niceCount_;
  std::vector<uint32_t> first_;   // index of the first match of each position, and the end
  std::vector<uint32_t> packed_;  // count << 19 | (offset - 1)
};
