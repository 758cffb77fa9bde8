// The values of one installation run: the error score of the extraction, the elapsed time, and
// the counts that the completion text shows.
#pragma once

#include <cstdint>

struct RunState {
  // Each archive adds to it: 10 when done, 101 to 107 when it failed; 210 and 212 replace it when
  // the folder cannot be written into the compiler executable. 100 or more means failure.
  int32_t installResult = 0;
  // The start of the run in hundredths within the current minute, then the elapsed hundredths.
  int32_t elapsedCentis = 0;
  uint32_t filesWritten = 0;
  uint32_t bytesWritten = 0;
};
extern RunState runState;

void resetRunState();
