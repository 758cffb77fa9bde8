#include "support/fatal_stop.h"

#include "platform/rtl.h"

FatalStopState fatalStopState;

void fatalStop(int status, const char* reason) {
  if (fatalStopState.handler) fatalStopState.handler(status, reason);
  // A handler that returns still ends the process: a fatal stop never comes back.
  rtl::processExit(status);
}
