// Writers of compressed streams, for tests and for the build tool's compressors (never linked
// into the installer).
//
// A stream is a sequence of bit fields, most significant bit first, with no alignment:
//   header            32-bit stored checksum (StreamChecksum of the output), length code lengde
//   code lengths      per offset class go 0..14: a 4-bit count c of leading count classes sent
//                     (15 means 16), then c small numbers; then 8 + 6 + 6 small numbers for
//                     DirekteKode, HrelKode and IROKode
//   symbols           until lengde bytes are produced
//   fill              zero bits up to the next byte
//
// BitWriter writes raw fields and the two integer codes; StreamWriter adds the header, the
// code-length section, the canonical codes and one emitter per symbol kind, and keeps a mirror of
// the decoder's match history so that HrelKode and IROKode can be written by reference.
//
// Typical use by a compressor:
//   StreamWriter w;
//   w.writeHeader(StreamChecksum(data, n), n);
//   w.writeCodeLengths(lengths);          // lengths chosen from the symbol frequencies
//   w.writeLiteralRun(data, 5); w.writeMatch(count, offset); ...
//   std::vector<uint8_t> stream = w.finish();
//
// A test may build anything, broken streams included: any code lengths (over-full sets, codes
// taken twice), raw fields through bits(), a hand-made code-length section followed by
// useCodeLengths(), and symbols whose extra bits are written separately.
//
// Misuse (a symbol without a code, a count or offset outside its class, a width over 32) throws
// std::invalid_argument: streams from these writers are always what their caller asked for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "codec/match_history.h"
#include "codec/stream_format.h"

class BitWriter {
 public:
  // The low `width` bits of value (width 0..32), most significant first.
  void writeBits(uint32_t value, unsigned width);
  // A 4-bit small number 1..16 (16 is sent as 0).
  void writeSmallNumber(uint32_t value);
  // The length code of value, in its one shortest form: a 2-bit selector, width bits, the field.
  void writeLengthCode(uint32_t value);
  // The number of bits written so far.
  uint64_t bitCount() const { return bytes_.size() * 8 + pendingBits_; }
  void reserve(size_t bytes) { bytes_.reserve(bytes); }
  // Completes the last byte with zero bits and hands out the bytes; the writer is empty after.
  std::vector<uint8_t> finish();

 private:
  std::vector<uint8_t> bytes_;
  uint64_t pending_ = 0;      // bits not yet in bytes_, right-aligned
  unsigned pendingBits_ = 0;  // 0..7 between calls
};

// Bits a length code of value takes.
unsigned lengthCodeBits(uint32_t value);

// Code lengths of the 260 symbols in canonical order; 16 (format::kNoCode) means no code.
using SymbolLengths = std::array<uint8_t, format::kSymbolCount>;
// All 16: no symbol has a code.
SymbolLengths noCodes();

// Writes the code-length section for lengths: each group sends the shortest leading run that
// holds all its codes (a run of exactly 15 is sent as 16 with a final small number for 16).
void writeCodeLengthSection(BitWriter& bits, const SymbolLengths& lengths);

class StreamWriter {
 public:
  // history: the decoder's match history as this stream will find it (entries carry from one
  // stream to the next; historyIndex is set to 0 at every stream start, as the decoder does).
  explicit StreamWriter(const MatchHistory& history = MatchHistory{});

  BitWriter& bits() { return bits_; }
  const MatchHistory& history() const { return history_; }

  void writeHeader(uint32_t storedChecksum, uint32_t lengde);
  // Writes the code-length section and takes its canonical codes for the symbols that follow.
  void writeCodeLengths(const SymbolLengths& lengths);
  // Takes the canonical codes of lengths without writing anything (after a hand-made section).
  void useCodeLengths(const SymbolLengths& lengths);
  uint8_t codeLength(unsigned symbol) const { return lengths_[symbol]; }
  uint32_t code(unsigned symbol) const { return codes_[symbol]; }
  // The final counter of the canonical assignment (0x10000 for a complete code).
  uint32_t finalCounter() const { return finalCounter_; }

  // The code of one symbol: its low codeLength bits.
  void writeSymbol(unsigned symbol);
  // The extra bits of a count in class ga (nothing for ga 0..10, a length code for 15).
  void writeCountExtra(unsigned ga, uint32_t count);
  // The bitIO bits of an offset in class go.
  void writeOffsetBits(unsigned go, uint32_t offset);

  // TabKode (ga, go) with its count and offset; recorded in the history.
  void writeTabKode(unsigned ga, unsigned go, uint32_t count, uint32_t offset);
  // A match (count 2 or more, offset 1..524,272) as TabKode of its classes.
  void writeMatch(uint32_t count, uint32_t offset);
  // A literal run of n bytes (1 and up) as one DirekteKode symbol and the bytes.
  void writeLiteralRun(const uint8_t* bytes, uint32_t n);
  // DirekteKode i alone (7: followed by the length code of run - 8), without the bytes.
  void writeDirekteKode(uint32_t run);
  // HrelKode n: the classes of history entry n with a new count and offset.
  void writeHrelKode(unsigned n, uint32_t count, uint32_t offset);
  // IROKode n: the offset of history entry n again; count must be the entry's count unless the
  // entry's count class has extra bits.
  void writeIroKode(unsigned n, uint32_t count);

  std::vector<uint8_t> finish() { return bits_.finish(); }

 private:
  void writeMatchBits(uint32_t tag, uint32_t count, uint32_t offset);

  BitWriter bits_;
  MatchHistory history_;
  SymbolLengths lengths_;
  std::array<uint32_t, format::kSymbolCount> codes_{};
  uint32_t finalCounter_ = 0;
};
