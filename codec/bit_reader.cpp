/*
 * Reads the stream's bits most significant first through the one global BitReader. beginStream
 * sets the input, and readBits serves from the held bits, refilling only when they run short. The
 * length code and the header are built from readBits. setBitsConsumed rebuilds the reader for a
 * bit position, giving the state that sequential reads would leave there.
 */
#include "codec/bit_reader.h"

#include "codec/trace.h"
#include "support/fatal_stop.h"

BitReader bitReader;

void beginStream(const uint8_t* input, uint32_t lenKompr) {
  bitReader.input = input;
  bitReader.lenKompr = lenKompr;
  bitReader.indKompr = 0;
  bitReader.bitBuffer = 0;
  bitReader.antBitIPre = 0;
}

namespace {

// The top n bits (1..32) of a 32-bit word, and the word shifted left by n.
inline uint32_t topBits(uint32_t word, unsigned n) { return n == 32 ? word : word >> (32 - n); }
// n == 32 is handled apart because shifting a 32-bit word by 32 is undefined.
inline uint32_t shiftedOut(uint32_t word, unsigned n) { return n == 32 ? 0 : word << n; }

}  // namespace

uint32_t readBits(unsigned n) {
  BitReader& r = bitReader;
  traceBitsBefore(r.bitBuffer, r.antBitIPre, r.indKompr, n);
  uint32_t result;
  if (r.antBitIPre >= n) {
    result = topBits(r.bitBuffer, n);
    r.bitBuffer = shiftedOut(r.bitBuffer, n);
    r.antBitIPre -= n;
  } else {
    // The held bits are the top of the result; refill for the rest.
    uint32_t held = r.antBitIPre;
    // held == 0 is handled apart, since topBits with n = 0 would shift by 32.
    uint32_t high = held == 0 ? 0 : topBits(r.bitBuffer, held);
    unsigned rest = n - held;
    r.bitBuffer = 0;
    r.antBitIPre = 0;
    // Loads up to four bytes, each below the last. Near the end fewer load, so two bytes left give
    // 16 bits.
    while (r.antBitIPre < 32 && r.indKompr < r.lenKompr) {
      r.bitBuffer |= uint32_t{r.input[r.indKompr]} << (24 - r.antBitIPre);
      ++r.indKompr;
      r.antBitIPre += 8;
    }
    if (r.antBitIPre < rest) fatalStop(1, "For kort komprimert fil");
    result = shiftedOut(high, rest) | topBits(r.bitBuffer, rest);
    r.bitBuffer = shiftedOut(r.bitBuffer, rest);
    r.antBitIPre -= rest;
  }
  traceBitsRead(result);
  return result;
}

uint32_t readSmallNumber() {
  uint32_t v = readBits(4);
  return v == 0 ? 16 : v;
}

uint32_t readLengthCode() {
  switch (readBits(2)) {
    case 0:
      return readBits(2);
    case 1:
      return 4 + readBits(4);
    case 2:
      // Each base is the previous base plus 2^width: 20 + 256 = 276, then 276 + 4096 = 4372.
      return readBits(1) == 0 ? 20 + readBits(8) : 276 + readBits(12);
    default:
      if (readBits(1) == 0) return 4372 + readBits(18);
      if (readBits(1) == 0) return 266516 + readBits(24);
      return 17043732 + readBits(32);  // wraps modulo 2^32
  }
}

StreamHeader readHeader() {
  StreamHeader header;
  header.storedChecksum = readBits(32);
  header.lengde = readLengthCode();
  return header;
}

void setBitsConsumed(BitReader& r, uint64_t consumed) {
  // Rounds up to whole four-byte loads, capped at the stream length. Consumed 35 gives 8 bytes
  // loaded and 29 bits held.
  uint64_t loaded = (consumed + 31) / 32 * 4;
  if (loaded > r.lenKompr) loaded = r.lenKompr;
  r.indKompr = static_cast<uint32_t>(loaded);
  r.antBitIPre = static_cast<uint32_t>(loaded * 8 - consumed);
  r.bitBuffer = 0;
  // The held bits are the last antBitIPre bits of the loaded bytes, left-aligned.
  for (uint64_t bit = consumed; bit < loaded * 8; ++bit) {
    uint32_t value = (r.input[bit / 8] >> (7 - bit % 8)) & 1;
    r.bitBuffer |= value << (31 - (bit - consumed));
  }
}
