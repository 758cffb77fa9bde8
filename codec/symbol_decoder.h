// The decoder proper: one symbol at a time into the output, with the match history.
#pragma once

#include <cstdint>

#include "codec/match_history.h"

struct DecoderOutput {
  uint8_t* output = nullptr;  // lengde bytes
  uint32_t lengde = 0;        // declared length of the current (or last) stream
  uint32_t iUko = 0;          // bytes produced so far
};
extern DecoderOutput decoderOutput;

// The six most recent matches; the entries carry from one stream to the next.
extern MatchHistory matchHistory;

// Decodes one symbol with the tree and handles it, writing every trace record.
void decodeOneSymbol();

// The shared tail of the three match kinds: the underflow check, the copy (byte by byte, so an
// overlapping copy repeats the last offset bytes; nothing at or past lengde is written), iUko
// advanced and the match recorded. A position past 2^32 - 1 holds at 4294967295 instead of
// wrapping around.
void matchCopy(uint32_t tag, uint32_t offset, uint32_t count);
// The count of class ga: fixed for 0..10, else the class's extra bits (a length code for 15).
uint32_t readCount(unsigned ga);
