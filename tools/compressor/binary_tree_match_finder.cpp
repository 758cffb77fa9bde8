#include "tools/compressor/binary_tree_match_finder.h"

#include <algorithm>
#include <cstring>

#include "codec/stream_format.h"
#include "tools/compressor/common_length.h"

namespace {

constexpr uint32_t kNone = UINT32_MAX;
constexpr uint32_t kWindowSlots = 1u << 19;  // more than the farthest offset
constexpr uint32_t kHash3Bits = 18;
constexpr uint32_t kHash4Bits = 20;

uint32_t read32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Two bytes index their table directly; three bytes go through a hash small enough to stay in
// the cache, where now and then another string hides a three-byte match.
uint32_t key3(const uint8_t* p) {
  const uint32_t v = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
  return (v * 2654435761u) >> (32 - kHash3Bits);
}

uint32_t hash4(const uint8_t* p) { return (read32(p) * 2654435761u) >> (32 - kHash4Bits); }


}  // namespace

BinaryTreeMatchFinder::BinaryTreeMatchFinder(const uint8_t* data, uint32_t size,
                                             BinaryTreeMatchFinderOptions options)
    : data_(data),
      size_(size),
      options_(options),
      head2_(1u << 16, kNone),
      head3_(1u << kHash3Bits, kNone),
      head4_(1u << kHash4Bits, kNone),
      children_(2 * static_cast<size_t>(kWindowSlots), kNone) {
  options_.niceCount = std::max<uint32_t>(options_.niceCount, 4);
  options_.searchDepth = std::clamp<uint32_t>(options_.searchDepth, 1, kMaxMatchesPerPosition - 4);
}

uint32_t BinaryTreeMatchFinder::find(uint32_t pos, FoundMatch* out) { return search(pos, out, true); }

void BinaryTreeMatchFinder::skip(uint32_t pos) { search(pos, nullptr, false); }

uint32_t BinaryTreeMatchFinder::search(uint32_t pos, FoundMatch* out, bool collect) {
  const uint32_t available = size_ - pos;
  if (available < 2) return 0;
  const uint8_t* cur = data_ + pos;
  const uint32_t limit = std::min(options_.niceCount, available);
  uint32_t found = 0;
  uint32_t best = 1;
  auto within = [pos](uint32_t candidate) {
    return candidate != kNone && pos - candidate <= format::kMaxOffset;
  };

  // The nearest earlier occurrence of the next two bytes, then of the next three.
  const uint32_t key2 = static_cast<uint32_t>(cur[0]) << 8 | cur[1];
  const uint32_t candidate2 = head2_[key2];
  head2_[key2] = pos;
  if (collect && within(candidate2)) {
    best = commonLength(cur, data_ + candidate2, 2, limit);
    out[found++] = {best, pos - candidate2};
  }
  if (available < 3) return found;
  const uint32_t candidate3 = head3_[key3(cur)];
  head3_[key3(cur)] = pos;
  if (collect && within(candidate3) && candidate3 != candidate2) {
    const uint32_t len = commonLength(cur, data_ + candidate3, 0, limit);
    if (len > best) {
      best = len;
      out[found++] = {len, pos - candidate3};
    }
  }
  if (available < 4) return found;

  // The tree: the new position becomes the root, and the old tree is split into the positions
  // whose following bytes sort below it (left) and above it (right).
  const uint32_t key4 = hash4(cur);
  uint32_t candidate = head4_[key4];
  head4_[key4] = pos;
  uint32_t* smallerLink = &children_[2 * (pos & (kWindowSlots - 1))];
  uint32_t* largerLink = smallerLink + 1;
  uint32_t smallerLen = 0;
  uint32_t largerLen = 0;
  for (uint32_t depth = options_.searchDepth;; --depth) {
    if (!within(candidate) || depth == 0) {
      *smallerLink = kNone;
      *largerLink = kNone;
      break;
    }
    uint32_t* pair = &children_[2 * (candidate & (kWindowSlots - 1))];
    const uint8_t* other = data_ + candidate;
    uint32_t len = std::min(smallerLen, largerLen);
    if (other[len] == cur[len]) {
      len = commonLength(cur, other, len + 1, limit);
      if (len > best) {
        best = len;
        if (collect) out[found++] = {len, pos - candidate};
      }
      if (len >= limit) {
        // Equal as far as we look: the new position takes the old one's place in the tree.
        *smallerLink = pair[0];
        *largerLink = pair[1];
        break;
      }
    }
    if (other[len] < cur[len]) {
      *smallerLink = candidate;
      smallerLink = &pair[1];
      candidate = *smallerLink;
      smallerLen = len;
    } else {
      *largerLink = candidate;
      largerLink = &pair[0];
      candidate = *largerLink;
      largerLen = len;
    }
  }
  return found;
}
