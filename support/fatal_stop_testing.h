// Test support: turns fatal stops into exceptions that a test can catch and inspect.
#pragma once

#include <string>

#include "support/fatal_stop.h"

struct FatalStopped {
  int status;
  std::string reason;
};

// While alive, a fatal stop throws FatalStopped instead of ending the process.
class ThrowOnFatalStop {
 public:
  ThrowOnFatalStop() : previous_(fatalStopState.handler) { fatalStopState.handler = &raise; }
  ~ThrowOnFatalStop() { fatalStopState.handler = previous_; }
  ThrowOnFatalStop(const ThrowOnFatalStop&) = delete;
  ThrowOnFatalStop& operator=(const ThrowOnFatalStop&) = delete;

 private:
  static void raise(int status, const char* reason) { throw FatalStopped{status, reason}; }
  FatalStopHandler previous_;
};
