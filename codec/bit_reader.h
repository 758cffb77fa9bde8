// The lowest layer of the decoder: bits taken most significant first from the stream's bytes,
// four bytes loaded at a time and only when the held bits do not suffice; the small number, the
// length code, and the stream header. Every readBits writes its two trace records.
#pragma once

#include <cstdint>

struct BitReader {
  const uint8_t* input = nullptr;
  uint32_t lenKompr = 0;    // bytes in the stream
  uint32_t indKompr = 0;    // next byte not yet loaded
  uint32_t bitBuffer = 0;   // loaded bits, left-aligned; the bits below the valid ones are zero
  uint32_t antBitIPre = 0;  // valid bits at the top of bitBuffer, 0..32
};
extern BitReader bitReader;

// Sets the input and empties the buffer; nothing else of the decoder is touched.
void beginStream(const uint8_t* input, uint32_t lenKompr);
// The next n bits (1..32). A stream that ends inside the field is the fatal stop
// "For kort komprimert fil" (status 1).
uint32_t readBits(unsigned n);
// A 4-bit field; 0 stands for 16.
uint32_t readSmallNumber();
// The variable-length integer code: 2-bit selector, width bits, value field (mod 2^32).
uint32_t readLengthCode();

struct StreamHeader {
  uint32_t storedChecksum;
  uint32_t lengde;
};
// The 32-bit stored checksum, then the declared length as a length code.
StreamHeader readHeader();

// Bits consumed since beginStream.
inline uint64_t bitsConsumed(const BitReader& r) { return uint64_t{r.indKompr} * 8 - r.antBitIPre; }
// Puts the reader where it stands after `consumed` bits of the current stream: the state is the
// same whatever reads of 1..32 bits got there, because a refill happens exactly when the held
// bits run out. The table-driven decoder hands its position back through this.
void setBitsConsumed(BitReader& r, uint64_t consumed);
