/*
 * Measures run time in hundredths within one minute.
 */
#include "payload/run_timing.h"

int32_t centisWithinMinute(const rtl::TimeOfDay& time) { return time.second * 100 + time.hundredths; }

int32_t elapsedCentis(int32_t startCentis, int32_t nowCentis) {
  int32_t elapsed = nowCentis - startCentis;
  // A negative difference means the minute rolled over: 1000 - 5000 + 6000 = 2000.
  if (elapsed < 0) elapsed += 6000;
  return elapsed;
}
