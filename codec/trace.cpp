/*
 * Writes the decoder's trace records: a general record in printf style, and fixed-format records
 * for bits and symbols built with TraceLine. Each record first passes claimRecord, which counts it
 * against the process-wide cap before checking for a stream. Records made while no stream is open
 * therefore still use up the cap.
 */
#include "codec/trace.h"

#include <cstdarg>
#include <cstdio>

#include "codec/trace_line.h"

TraceState traceState;

namespace {

// Counts one record; true when it is to be written.
inline bool claimRecord() {
  // At the cap the counter is no longer incremented, so it stays there and can never wrap around
  // to write again.
  if (traceState.traceCount >= kTraceRecordCap) return false;
  ++traceState.traceCount;
  return traceState.traceStream != nullptr;
}

inline void writeLine(const TraceLine& line) {
  rtl::fileWrite(line.data(), line.size(), traceState.traceStream);
}

}  // namespace

void traceRecord(const char* format, ...) {
  if (!claimRecord()) return;
  char text[256];
  va_list args;
  va_start(args, format);
  // vsnprintf returns the untruncated length, so the write is capped at 255 characters, leaving
  // out the terminator.
  int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // A length of zero or a negative error value writes nothing.
  if (n > 0) rtl::fileWrite(text, static_cast<size_t>(n) < sizeof text ? n : sizeof text - 1,
                            traceState.traceStream);
}

void traceBitsBefore(uint32_t bitBuffer, uint32_t antBitIPre, uint32_t indKompr, unsigned n) {
  if (!claimRecord()) return;
  TraceLine line;
  // Gives lines such as "          ..( CE00000,  #30: 8) leser #1 bit: ".
  line.text("          ..(").hex(bitBuffer, 8).text(",  #").dec(antBitIPre).text(": ").dec(indKompr);
  line.text(") leser #").dec(n).text(" bit: ");
  writeLine(line);
}

void traceBitsRead(uint32_t result) {
  if (!claimRecord()) return;
  TraceLine line;
  line.text("kode ").hex(result).text("\n");
  writeLine(line);
}

void traceSymbol(uint32_t tag, uint32_t iUko) {
  if (!claimRecord()) return;
  TraceLine line;
  line.text(" *** EN : type=").hex(tag).text(", iUko=").dec(iUko, 3, true).text(" :: ");
  writeLine(line);
}

void traceTabKode(unsigned ga, unsigned go, uint32_t count, unsigned offsetBits, uint32_t offset) {
  if (!claimRecord()) return;
  TraceLine line;
  line.text("TabKode [").hex(ga).text(",").hex(go).text("] #").dec(count);
  line.text(", bitIO=").dec(offsetBits).text(", offset=").dec(offset).text("\n");
  writeLine(line);
}

void traceDirekteKode(uint32_t run) {
  if (!claimRecord()) return;
  TraceLine line;
  line.text("DirekteKode   #").dec(run).text("\n");
  writeLine(line);
}

void traceHrelKode(unsigned n, uint32_t tag) {
  if (!claimRecord()) return;
  TraceLine line;
  line.text("\n HrelKode ").dec(n).text(" -> ").hex(tag).text("  ...            ");
  writeLine(line);
}

void traceIroKode(unsigned n, uint32_t tag) {
  if (!claimRecord()) return;
  TraceLine line;
  line.text("\n IROKode ").dec(n).text(" ==> ").hex(tag).text("  ...          ");
  writeLine(line);
}

void traceIroMatch(uint32_t count, uint32_t offset) {
  if (!claimRecord()) return;
  TraceLine line;
  line.text("#").dec(count).text(", offset=").dec(offset).text("\n");
  writeLine(line);
}
