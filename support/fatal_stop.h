// The one way the program ends in the middle of its work: a status and a reason text. The reason
// is never shown or written; it names the stop for whoever replaces the handler (tests throw).
#pragma once

using FatalStopHandler = void (*)(int status, const char* reason);

struct FatalStopState {
  // nullptr: end the process with the status.
  FatalStopHandler handler = nullptr;
};
extern FatalStopState fatalStopState;

[[noreturn]] void fatalStop(int status, const char* reason);
