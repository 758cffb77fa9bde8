// The decoder's step-by-step trace: the caller opens "dekom.tmp" for appending around each
// decodeStream call and puts it here; records are counted for the whole process and written
// until the cap is reached.
#pragma once

#include <cstdint>

#include "platform/rtl.h"

constexpr uint32_t kTraceRecordCap = 500000;

struct TraceState {
  rtl::File* traceStream = nullptr;  // "dekom.tmp" while a stream is decoded, else absent
  uint32_t traceCount = 0;           // records produced in this process, written or not
};
extern TraceState traceState;

// One record of "dekom.tmp" (printf format). Counts it, and writes it while the count is within
// the cap and a trace stream is present. Once the cap is reached the counter stays there: no
// later record of the process is ever written (a counter that wrapped around would start
// writing again after 2^32 records).
void traceRecord(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True once no record can be written any more in this process.
inline bool traceCapReached() { return traceState.traceCount >= kTraceRecordCap; }

// The records written for every bit read and every symbol, formatted without printf (they are
// nearly all of the file). Each counts and writes exactly as traceRecord with the format shown.

// "          ..(%8X,  #%u: %u) leser #%u bit: "
void traceBitsBefore(uint32_t bitBuffer, uint32_t antBitIPre, uint32_t indKompr, unsigned n);
// "kode %X\n"
void traceBitsRead(uint32_t result);
// " *** EN : type=%X, iUko=%-3u :: "
void traceSymbol(uint32_t tag, uint32_t iUko);
// "TabKode [%X,%X] #%u, bitIO=%u, offset=%u\n"
void traceTabKode(unsigned ga, unsigned go, uint32_t count, unsigned offsetBits, uint32_t offset);
// "DirekteKode   #%u\n"
void traceDirekteKode(uint32_t run);
// "\n HrelKode %u -> %X  ...            "
void traceHrelKode(unsigned n, uint32_t tag);
// "\n IROKode %u ==> %X  ...          "
void traceIroKode(unsigned n, uint32_t tag);
// "#%u, offset=%u\n"
void traceIroMatch(uint32_t count, uint32_t offset);
