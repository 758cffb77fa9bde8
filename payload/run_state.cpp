/*
 * Defines the single run state and resets it to its member defaults.
 */
#include "payload/run_state.h"

RunState runState;

void resetRunState() { runState = RunState{}; }
