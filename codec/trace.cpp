#include "codec/trace.h"

#include <cstdarg>
#include <cstdio>

TraceState traceState;

void traceRecord(const char* format, ...) {
  if (traceState.traceCount >= kTraceRecordCap) return;
  ++traceState.traceCount;
  if (!traceState.traceStream) return;
  char text[256];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (n > 0) rtl::fileWrite(text, static_cast<size_t>(n) < sizeof text ? n : sizeof text - 1,
                            traceState.traceStream);
}
