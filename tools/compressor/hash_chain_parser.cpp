/*
 * Parses greedily with one step of lazy evaluation. For each position best() looks first at the
 * offsets in the parse's own history as Iro steps, then walks up to chainDepth earlier positions
 * sharing the three-byte hash and names the longest match found as a Tab step; a candidate wins by
 * the bits it saves over writing its bytes as literals. run() emits pending literals, records each
 * taken match in the history and jumps past it. Positions join the chains in order through
 * insertUpTo, which best() calls before each walk.
 */
#include "tools/compressor/hash_chain_parser.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "tools/compressor/common_length.h"

namespace {

constexpr uint32_t kNone = UINT32_MAX;
constexpr uint32_t kHashBits = 16;
// chain_ is a ring indexed by position & chainMask_; a candidate farther back than
// format::kMaxOffset ends the walk, and each candidate is still compared byte by byte.
constexpr uint32_t kWindowSlots = 1u << 19;  // more than the farthest offset

// Estimated bits of a match's symbol: recent offsets are the frequent ones.
constexpr int kTabSymbolBits = 7;
constexpr int kIroSymbolBits[format::kHistorySize] = {3, 4, 5, 5, 6, 6};

uint32_t hash3(const uint8_t* p) {
  const uint32_t v = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
  // Multiplies the three bytes packed into 24 bits and keeps the top kHashBits bits, giving a
  // bucket from 0 to 65535.
  return (v * 2654435761u) >> (32 - kHashBits);
}


struct Candidate {
  ParseStep step;
  int gain = 0;  // bits saved against writing the bytes as literals
};

class HashChainParser {
 public:
  HashChainParser(const uint8_t* data, uint32_t size, HashChainParseOptions options)
      : data_(data),
        size_(size),
        options_(options),
        head_(1u << kHashBits, kNone),
        chain_(std::min<uint32_t>(kWindowSlots, std::bit_ceil(std::max<uint32_t>(size, 1))), kNone),
        chainMask_(static_cast<uint32_t>(chain_.size()) - 1) {
    options_.niceCount = std::max<uint32_t>(options_.niceCount, 4);
  }

  Parse run() {
    uint32_t pos = 0;
    uint32_t runStart = 0;
    Candidate current = best(pos);
    while (pos < size_) {
      // A position with nothing worth taking stays in the pending literal run, which is flushed
      // before the next match.
      if (current.gain <= 0) {
        ++pos;
        if (pos < size_) current = best(pos);
        continue;
      }
      if (current.step.count < options_.niceCount && pos + 1 < size_) {
        const Candidate next = best(pos + 1);
        // Deferring costs one literal byte, about 8 bits in this model, so the next position must
        // save more than that to win.
        if (next.gain > current.gain + 8) {
          ++pos;
          current = next;
          continue;
        }
      }
      // Flushes the bytes passed over since the last match as one literal step before the match.
      if (pos > runStart) parse_.push_back({StepKind::Literals, 0, 0, 0, pos - runStart, 0});
      parse_.push_back(current.step);
      history_.record(current.step);
      pos += current.step.count;
      runStart = pos;
      if (pos < size_) current = best(pos);
    }
    if (size_ > runStart) parse_.push_back({StepKind::Literals, 0, 0, 0, size_ - runStart, 0});
    return std::move(parse_);
  }

 private:
  void insertUpTo(uint32_t pos) {
    // Keys need three bytes, so the last position that can be hashed is size_ - 3; for size_ 10
    // that is 7.
    const uint32_t last = std::min(pos, size_ - std::min<uint32_t>(size_, 3));
    for (; inserted_ <= last && inserted_ + 3 <= size_; ++inserted_) {
      uint32_t& head = head_[hash3(data_ + inserted_)];
      chain_[inserted_ & chainMask_] = head;
      head = inserted_;
    }
    // Positions too close to the end to have a key are passed over so that later calls do not try
    // them again.
    inserted_ = std::max(inserted_, pos + 1);
  }

  static void consider(Candidate& best, const ParseStep& step, int costBits) {
    // Literals cost 8 bits a byte here, so a 5-byte match whose symbol and extra bits come to 30
    // saves 40 - 30 = 10.
    const int gain = 8 * static_cast<int>(step.count) - costBits;
    if (gain > best.gain) best = {step, gain};
  }

  Candidate best(uint32_t pos) {
    Candidate found;
    const uint32_t available = size_ - pos;
    const uint8_t* here = data_ + pos;

    // The first-byte test is a cheap filter before the full comparison; history offsets all come
    // from this stream's own matches.
    for (uint32_t ref = 0; ref < history_.known; ++ref) {
      const ParseHistory::Entry& entry = history_.entries[ref];
      const uint32_t first = format::countClassFirst(entry.ga);
      if (first > available || here[0] != here[-static_cast<int64_t>(entry.offset)]) continue;
      const uint32_t last = std::min(available, countClassLast32(entry.ga));
      // Counting starts at 1 because the first byte was just compared.
      const uint32_t count = commonLength(here, here - entry.offset, 1, last);
      // An Iro step reuses the entry's count class, so the count must fall inside that class.
      if (count < first) continue;
      consider(found, {StepKind::Iro, static_cast<uint8_t>(ref), entry.ga, entry.go, count,
                       entry.offset},
               kIroSymbolBits[ref] + static_cast<int>(countExtraCost(count)));
    }

    insertUpTo(pos);
    // Insertion happens before this return, so positions near the end still enter the chains.
    if (available < 3) return found;
    const uint32_t limit = std::min(options_.niceCount, available);
    // Starting at 2 accepts only matches of 3 bytes or more, and the byte test at bestCount skips
    // any candidate that cannot beat the current best.
    uint32_t bestCount = 2;
    uint32_t bestOffset = 0;
    // After insertion this slot holds the previous head, the nearest earlier position with the
    // same hash.
    uint32_t candidate = chain_[pos & chainMask_];
    for (uint32_t depth = options_.chainDepth; depth > 0; --depth) {
      // The chain runs from nearer to farther positions, so once one candidate is out of range all
      // later ones are too.
      if (candidate == kNone || pos - candidate > format::kMaxOffset) break;
      const uint8_t* other = data_ + candidate;
      if (other[bestCount] == here[bestCount]) {
        const uint32_t len = commonLength(here, other, 0, limit);
        if (len > bestCount) {
          bestCount = len;
          bestOffset = pos - candidate;
          if (len >= limit) break;
        }
      }
      candidate = chain_[candidate & chainMask_];
    }
    if (bestOffset == 0) return found;
    // The walk compared at most niceCount bytes; a match that long is extended here to its real
    // length.
    if (bestCount >= options_.niceCount) {
      bestCount = commonLength(here, here - bestOffset, bestCount, available);
    }
    const ParseStep step = tabStep(bestCount, bestOffset);
    consider(found, step,
             kTabSymbolBits + static_cast<int>(countExtraCost(bestCount) +
                                               format::offsetBits(step.go)));
    return found;
  }

  const uint8_t* data_;
  uint32_t size_;
  HashChainParseOptions options_;
  std::vector<uint32_t> head_;
  std::vector<uint32_t> chain_;  // earlier position with the same key, by position in the window
  uint32_t chainMask_;
  uint32_t inserted_ = 0;
  ParseHistory history_;
  Parse parse_;
};

}  // namespace

Parse hashChainParse(const uint8_t* data, uint32_t size, HashChainParseOptions options) {
  // Empty input gives no steps, and best(0) is never run on empty data.
  if (size == 0) return {};
  return HashChainParser(data, size, options).run();
}
