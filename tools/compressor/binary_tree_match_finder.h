// Match finder for the strongest level: a binary search tree of the positions of the last
// 524,272 bytes, ordered by the bytes that follow them, plus direct tables for the nearest two-
// and three-byte repeats. Each position is looked up (or only inserted) in increasing order.
#pragma once

#include <cstdint>
#include <vector>

struct FoundMatch {
  uint32_t count;
  uint32_t offset;
};

struct BinaryTreeMatchFinderOptions {
  uint32_t niceCount = 192;  // a match this long ends the search (counts are capped there)
  uint32_t searchDepth = 48;  // tree nodes visited per position at most
};

class BinaryTreeMatchFinder {
 public:
  BinaryTreeMatchFinder(const uint8_t* data, uint32_t size, BinaryTreeMatchFinderOptions options);

  // Matches at `pos` that end before the input does, with strictly increasing counts (each the
  // nearest found for its count, counts capped at niceCount); gives their number. `pos` must be
  // the position after the one last looked up or skipped.
  uint32_t find(uint32_t pos, FoundMatch* out);
  // Inserts `pos` without collecting matches.
  void skip(uint32_t pos);

  // The most matches find() can give at one position.
  static constexpr uint32_t kMaxMatchesPerPosition = 64;

 private:
  uint32_t search(uint32_t pos, FoundMatch* out, bool collect);

  const uint8_t* data_;
  uint32_t size_;
  BinaryTreeMatchFinderOptions options_;
  std::vector<uint32_t> head2_;
  std::vector<uint32_t> head3_;
  std::vector<uint32_t> head4_;
  std::vector<uint32_t> children_;  // two per position in the window: smaller, larger
};
