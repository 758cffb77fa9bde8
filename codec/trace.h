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
