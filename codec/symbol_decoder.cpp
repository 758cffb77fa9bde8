/*
 * Decodes one symbol at a time into the shared decoderOutput buffer, reading fields through the
 * bit reader and symbols through the decode tree. The symbol's tag selects TabKode, DirekteKode,
 * HrelKode or IROKode. The three match kinds all end in matchCopy, which records each match in
 * matchHistory so later HrelKode and IROKode symbols can refer to it. Each step writes trace
 * records, and an offset or literal run that leaves the buffer ends in fatalStop.
 */
#include "codec/symbol_decoder.h"

#include "codec/bit_reader.h"
#include "codec/decode_tree.h"
#include "codec/stream_format.h"
#include "codec/trace.h"
#include "support/fatal_stop.h"

DecoderOutput decoderOutput;
MatchHistory matchHistory;

uint32_t readCount(unsigned ga) {
  // Example: a length code of 0 gives a count of 129.
  if (ga == format::kCountClassWithLengthCode) return 129 + readLengthCode();
  int width = format::kCountExtraBits[ga];
  if (width == 0) return format::fixedCount(ga);
  return static_cast<uint32_t>(format::kCountBase[ga] + 1) + readBits(static_cast<unsigned>(width));
}

void matchCopy(uint32_t tag, uint32_t offset, uint32_t count) {
  DecoderOutput& out = decoderOutput;
  // An offset larger than the bytes produced so far would copy from before the start of output.
  if (offset > out.iUko) {
    traceRecord("For stor offset bakover: underflyt i buffer");
    fatalStop(1, "For stor offset bakover: underflyt i buffer");
  }
  // The copy is clipped at lengde, but iUko still advances by the full count, so after an overrun
  // room is 0 and nothing more is copied.
  uint32_t room = out.lengde > out.iUko ? out.lengde - out.iUko : 0;
  uint32_t written = count < room ? count : room;
  uint8_t* dst = out.output + out.iUko;
  const uint8_t* src = dst - offset;
  // The copy goes byte by byte, so an overlapping source repeats itself. Example: after "a",
  // offset 1 with count 4 gives "aaaa".
  for (uint32_t k = 0; k < written; ++k) dst[k] = src[k];
  uint64_t end = uint64_t{out.iUko} + count;
  out.iUko = end > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(end);
  matchHistory.record(tag, offset, count);
}

namespace {

// TabKode (ga, go), also reached through HrelKode with the classes of a recent match.
void tabKode(uint32_t tag) {
  unsigned ga = format::tagGa(tag);
  unsigned go = format::tagGo(tag);
  if (ga > 15) fatalStop(1, "'ga' er for stor");
  if (go > 14) fatalStop(1, "'go' er for stor");
  uint32_t count = readCount(ga);
  uint32_t offset = format::offsetBase(go) + 1 + readBits(format::offsetBits(go));
  traceTabKode(ga, go, count, format::offsetBits(go), offset);
  matchCopy(tag, offset, count);
}

void direkteKode(unsigned i) {
  DecoderOutput& out = decoderOutput;
  uint32_t run = i < 7 ? i + 1 : 8 + readLengthCode();
  traceDirekteKode(run);
  // The sum is taken in 64 bits, so a huge run cannot wrap past the check.
  if (uint64_t{out.iUko} + run > out.lengde)
    fatalStop(1, "FEIL i antall direkte byte: overflyt i buffer");
  for (uint32_t k = 0; k < run; ++k) out.output[out.iUko++] = static_cast<uint8_t>(readBits(8));
}

void hrelKode(unsigned n) {
  uint32_t tag = matchHistory.recent(n).tag;
  traceHrelKode(n, tag);
  tabKode(tag);
}

void iroKode(unsigned n) {
  MatchEntry entry = matchHistory.recent(n);
  traceIroKode(n, entry.tag);
  unsigned ga = format::tagGa(entry.tag);
  uint32_t count = format::countHasExtraBits(ga) ? readCount(ga) : entry.count;
  traceIroMatch(count, entry.offset);
  matchCopy(entry.tag, entry.offset, count);
}

}  // namespace

void decodeOneSymbol() {
  uint32_t tag = decodeSymbol();
  traceSymbol(tag, decoderOutput.iUko);
  // For DirekteKode, HrelKode and IROKode, the low byte of the tag is the symbol's index.
  unsigned index = tag & 0xFF;
  if (tag & format::kTabKodeClass) {
    tabKode(tag);
  } else if (tag & format::kDirekteKodeClass) {
    direkteKode(index);
  } else if (tag & format::kHrelKodeClass) {
    hrelKode(index);
  } else {
    iroKode(index);
  }
}
