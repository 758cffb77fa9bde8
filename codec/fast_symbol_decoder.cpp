#include "codec/fast_symbol_decoder.h"

#include <cstring>
#include <vector>

#include "codec/bit_reader.h"
#include "codec/decode_tree.h"
#include "codec/stream_format.h"
#include "codec/symbol_decoder.h"

namespace {

// Lookup of the next 15 bits in two levels: the first kRootBits bits index the root table; codes
// longer than that continue in a subtable of the remaining bits. An entry holds the tag (bits
// 0..15) and the code's length (bits 16..20). Tag 0 marks a bit pattern that is no code: the
// tree walk would meet a missing child there.
constexpr unsigned kRootBits = 10;
constexpr unsigned kSubBits = format::kMaxCodeLength - kRootBits;
constexpr uint32_t kSubtableFlag = 0x80000000;

struct LookupTables {
  uint32_t root[1u << kRootBits] = {};
  std::vector<uint32_t> sub;

  void place(uint32_t prefix, unsigned depth, uint32_t entry) {
    if (depth <= kRootBits) {
      uint32_t first = prefix << (kRootBits - depth);
      uint32_t last = (prefix + 1) << (kRootBits - depth);
      for (uint32_t i = first; i < last; ++i) root[i] = entry;
      return;
    }
    uint32_t& top = root[prefix >> (depth - kRootBits)];
    if (!(top & kSubtableFlag)) {
      top = kSubtableFlag | static_cast<uint32_t>(sub.size() >> kSubBits);
      sub.resize(sub.size() + (1u << kSubBits), 0);
    }
    uint32_t* block = &sub[(top & 0xFFFF) << kSubBits];
    uint32_t low = prefix & ((1u << (depth - kRootBits)) - 1);
    uint32_t first = low << (format::kMaxCodeLength - depth);
    uint32_t last = (low + 1) << (format::kMaxCodeLength - depth);
    for (uint32_t i = first; i < last; ++i) block[i] = entry;
  }

  void fill(const DecodeTreeNode* node, unsigned depth, uint32_t prefix) {
    for (uint32_t bit = 0; bit < 2; ++bit) {
      const DecodeTreeNode* child = bit ? node->right : node->left;
      unsigned d = depth + 1;
      uint32_t p = prefix << 1 | bit;
      if (child && !(child->value & format::kLeafMarker) && d < format::kMaxCodeLength) {
        fill(child, d, p);
      } else {
        // A missing child, or (never built) an inner node at the deepest level: the tree walk
        // decides what happens there.
        uint32_t tag = child && (child->value & format::kLeafMarker) ? child->value : 0;
        place(p, d, d << 16 | tag);
      }
    }
  }

  explicit LookupTables(const DecodeTreeNode& treeRoot) { fill(&treeRoot, 0, 0); }
};

// The bit stream from a position: a 64-bit window whose top 57 bits are the next bits (zeros
// past the end of the input).
class BitWindow {
 public:
  BitWindow(const uint8_t* input, uint32_t length) : input_(input), length_(length) {}

  uint64_t at(uint64_t pos) const {
    uint64_t byte = pos >> 3;
    uint64_t v;
    if (byte + 8 <= length_) {
      std::memcpy(&v, input_ + byte, 8);
      v = __builtin_bswap64(v);
    } else {
      v = 0;
      for (uint64_t k = 0; k < 8; ++k) v = v << 8 | (byte + k < length_ ? input_[byte + k] : 0);
    }
    return v << (pos & 7);
  }

  // A length code at pos (at most 36 bits); pos moves past it.
  uint32_t lengthCode(uint64_t& pos) const {
    uint64_t w = at(pos);
    unsigned selector = static_cast<unsigned>(w >> 62);
    unsigned prefix;
    unsigned width;
    uint32_t base;
    switch (selector) {
      case 0: prefix = 2, width = 2, base = 0; break;
      case 1: prefix = 2, width = 4, base = 4; break;
      case 2:
        if ((w >> 61 & 1) == 0) prefix = 3, width = 8, base = 20;
        else prefix = 3, width = 12, base = 276;
        break;
      default:
        if ((w >> 61 & 1) == 0) prefix = 3, width = 18, base = 4372;
        else if ((w >> 60 & 1) == 0) prefix = 4, width = 24, base = 266516;
        else prefix = 4, width = 32, base = 17043732;
        break;
    }
    pos += prefix + width;
    return base + static_cast<uint32_t>((w << prefix) >> (64 - width));
  }

  const uint8_t* bytes() const { return input_; }

 private:
  const uint8_t* input_;
  uint64_t length_;
};

// n literal bytes starting at bit position pos, all within the input.
void copyLiterals(const BitWindow& window, uint64_t pos, uint8_t* dst, uint32_t n) {
  const uint8_t* src = window.bytes() + (pos >> 3);
  unsigned shift = pos & 7;
  if (shift == 0) {
    std::memcpy(dst, src, n);
    return;
  }
  // Each output byte straddles two input bytes; the last one read is still within the input.
  for (uint32_t k = 0; k < n; ++k)
    dst[k] = static_cast<uint8_t>(src[k] << shift | src[k + 1] >> (8 - shift));
}

// The match copy in increasing order (overlaps repeat the last offset bytes); offset 1..iUko,
// count within the output. `room` is the number of bytes after the match up to the output's end.
void copyMatch(uint8_t* dst, uint32_t offset, uint32_t count, uint64_t room) {
  const uint8_t* src = dst - offset;
  if (offset >= 16 && room >= 16) {
    // Whole 16-byte blocks: each reads only bytes written before it. The last block may write
    // up to 15 bytes past the match, which lie inside the output and are written again later.
    for (uint32_t k = 0; k < count; k += 16) std::memcpy(dst + k, src + k, 16);
    return;
  }
  if (offset == 1) {
    std::memset(dst, src[0], count);
    return;
  }
  for (uint32_t k = 0; k < count; ++k) dst[k] = src[k];
}

}  // namespace

void decodeSymbolsFast() {
  LookupTables tables(decodeTree.root);
  BitWindow window(bitReader.input, bitReader.lenKompr);
  const uint64_t available = uint64_t{bitReader.lenKompr} * 8;
  uint64_t pos = bitsConsumed(bitReader);
  uint8_t* const output = decoderOutput.output;
  const uint32_t lengde = decoderOutput.lengde;
  uint32_t iUko = decoderOutput.iUko;
  MatchHistory history = matchHistory;

  while (iUko < lengde) {
    uint64_t w = window.at(pos);
    uint32_t entry = tables.root[w >> (64 - kRootBits)];
    if (entry & kSubtableFlag) {
      uint32_t low = static_cast<uint32_t>(w >> (64 - format::kMaxCodeLength)) & ((1u << kSubBits) - 1);
      entry = tables.sub[((entry & 0xFFFF) << kSubBits) | low];
    }
    uint32_t tag = entry & 0xFFFF;
    unsigned codeLength = entry >> 16;
    uint64_t p = pos + codeLength;
    w <<= codeLength;  // at least 42 valid bits remain
    uint32_t remaining = lengde - iUko;

    if (tag & (format::kTabKodeClass | format::kHrelKodeClass)) {
      uint32_t matchTag = tag & format::kTabKodeClass ? tag : history.recent(tag & 0xFF).tag;
      unsigned ga = format::tagGa(matchTag);
      unsigned go = format::tagGo(matchTag);
      if (go >= format::kOffsetClasses) goto slow;
      uint32_t count;
      int extra = format::kCountExtraBits[ga];
      if (extra == 0) {
        count = format::fixedCount(ga);
      } else if (extra > 0) {
        count = static_cast<uint32_t>(format::kCountBase[ga] + 1) + static_cast<uint32_t>(w >> (64 - extra));
        w <<= extra;
        p += static_cast<unsigned>(extra);
      } else {
        count = 129 + window.lengthCode(p);
        w = window.at(p);
      }
      unsigned bitIO = format::offsetBits(go);
      uint32_t offset = format::offsetBase(go) + 1 + static_cast<uint32_t>(w >> (64 - bitIO));
      p += bitIO;
      if (p > available || offset > iUko || count > remaining) goto slow;
      copyMatch(output + iUko, offset, count, remaining - count);
      iUko += count;
      history.record(matchTag, offset, count);
    } else if (tag & format::kDirekteKodeClass) {
      unsigned i = tag & 0xFF;
      uint32_t run = i < 7 ? i + 1 : 8 + window.lengthCode(p);
      if (p > available || run > remaining || p + uint64_t{run} * 8 > available) goto slow;
      copyLiterals(window, p, output + iUko, run);
      p += uint64_t{run} * 8;
      iUko += run;
    } else if (tag & format::kIroKodeClass) {
      MatchEntry recent = history.recent(tag & 0xFF);
      unsigned ga = format::tagGa(recent.tag);
      int extra = format::kCountExtraBits[ga];
      uint32_t count = recent.count;
      if (extra > 0) {
        count = static_cast<uint32_t>(format::kCountBase[ga] + 1) + static_cast<uint32_t>(w >> (64 - extra));
        p += static_cast<unsigned>(extra);
      } else if (extra < 0) {
        count = 129 + window.lengthCode(p);
      }
      if (p > available || recent.offset > iUko || count > remaining) goto slow;
      if (recent.offset == 0) {
        if (count != 0) goto slow;
      } else {
        copyMatch(output + iUko, recent.offset, count, remaining - count);
      }
      iUko += count;
      history.record(recent.tag, recent.offset, count);
    } else {
      goto slow;  // no code here, or the stream ends inside the code
    }
    pos = p;
    continue;

  slow:
    // Hand the symbol, untouched, to the bit-by-bit decoder; it ends in the same fatal stop or
    // result that decoding without tables gives.
    matchHistory = history;
    decoderOutput.iUko = iUko;
    setBitsConsumed(bitReader, pos);
    decodeOneSymbol();
    history = matchHistory;
    iUko = decoderOutput.iUko;
    pos = bitsConsumed(bitReader);
  }

  matchHistory = history;
  decoderOutput.iUko = iUko;
  setBitsConsumed(bitReader, pos);
}
