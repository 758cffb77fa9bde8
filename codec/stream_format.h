// The compressed stream format shared by the decoder and the stream writers: the 260 symbols and
// their tags, the count classes and offset classes of matches, and the declared-length limit.
#pragma once

#include <bit>
#include <cstdint>

namespace format {

// Symbols in canonical order (symbol number s): TabKode (ga, go) is 15 * ga + go, then
// DirekteKode 0..7, HrelKode 0..5, IROKode 0..5.
constexpr unsigned kSymbolCount = 260;
constexpr unsigned kCountClasses = 16;   // ga 0..15
constexpr unsigned kOffsetClasses = 15;  // go 0..14
constexpr unsigned kDirekteCount = 8;
constexpr unsigned kHistorySize = 6;     // HrelKode and IROKode 0..5
constexpr unsigned kFirstDirekte = 240;
constexpr unsigned kFirstHrel = 248;
constexpr unsigned kFirstIro = 254;

// Code lengths are 1..15; 16 means that the symbol has no code.
constexpr unsigned kMaxCodeLength = 15;
constexpr unsigned kNoCode = 16;

// Largest declared output length a stream may have.
constexpr uint32_t kMaxDeclaredLength = 30000000;

// Tags: what the decode tree delivers and the match history keeps.
constexpr uint32_t kLeafMarker = 0x800;
constexpr uint32_t kTabKodeClass = 0x1000;
constexpr uint32_t kDirekteKodeClass = 0x2000;
constexpr uint32_t kHrelKodeClass = 0x4000;
constexpr uint32_t kIroKodeClass = 0x8000;

constexpr unsigned tabSymbol(unsigned ga, unsigned go) { return 15 * ga + go; }
constexpr unsigned direkteSymbol(unsigned i) { return kFirstDirekte + i; }
constexpr unsigned hrelSymbol(unsigned n) { return kFirstHrel + n; }
constexpr unsigned iroSymbol(unsigned n) { return kFirstIro + n; }

constexpr uint32_t tabTag(unsigned ga, unsigned go) { return 0x1800 + 16 * ga + go; }
constexpr unsigned tagGa(uint32_t tag) { return (tag >> 4) & 0xF; }
constexpr unsigned tagGo(uint32_t tag) { return tag & 0xF; }

// The tag of symbol number s.
constexpr uint32_t symbolTag(unsigned s) {
  if (s < kFirstDirekte) return tabTag(s / 15, s % 15);
  if (s < kFirstHrel) return 0x2800 + (s - kFirstDirekte);
  if (s < kFirstIro) return 0x4800 + (s - kFirstHrel);
  return 0x8800 + (s - kFirstIro);
}

// Count classes. Classes 0..10 copy ga + 2 bytes; 11..14 read countExtraBits(ga) bits v and copy
// countBase(ga) + 1 + v; class 15 reads a length code v instead and copies 129 + v (mod 2^32).
constexpr unsigned kCountClassWithLengthCode = 15;
constexpr int kCountExtraBits[kCountClasses] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 4, 5, 6, -1};
constexpr int64_t kCountBase[kCountClasses + 1] = {-2, 2,  3,  4,  5,  6,   7,   8, 9,
                                                   10, 11, 12, 16, 32, 64, 128, -1};

constexpr bool countHasExtraBits(unsigned ga) { return kCountExtraBits[ga] != 0; }
// The count of a class without extra bits.
constexpr uint32_t fixedCount(unsigned ga) { return ga + 2; }
// The smallest and largest count a class can give (class 15: 129 and up, without the wrap).
constexpr uint32_t countClassFirst(unsigned ga) {
  return ga <= 10 ? ga + 2 : static_cast<uint32_t>(kCountBase[ga] + 1);
}
constexpr uint64_t countClassLast(unsigned ga) {
  return ga <= 10 ? ga + 2
         : ga < 15 ? static_cast<uint64_t>(kCountBase[ga]) + (uint64_t{1} << kCountExtraBits[ga])
                   : uint64_t{0xFFFFFFFF} + 129;
}
// The count class of a count of 2 or more.
constexpr unsigned countClassOf(uint32_t count) {
  if (count <= 12) return count - 2;
  if (count <= 16) return 11;
  if (count <= 32) return 12;
  if (count <= 64) return 13;
  if (count <= 128) return 14;
  return 15;
}

// Offset classes: class go reads go + 4 bits (bitIO) w, and the offset is offsetBase(go) + 1 + w.
constexpr unsigned offsetBits(unsigned go) { return go + 4; }
constexpr uint32_t offsetBase(unsigned go) { return (uint32_t{1} << (go + 4)) - 16; }
constexpr uint32_t kMaxOffset = 524272;
// The offset class of an offset 1..kMaxOffset.
constexpr unsigned offsetClassOf(uint32_t offset) {
  return static_cast<unsigned>(std::bit_width(offset + 15)) - 5;
}

}  // namespace format
