// The elapsed time of an installation run, measured within one minute as the completion text
// shows it (a run of 75 seconds shows as 15 seconds).
#pragma once

#include <cstdint>

#include "platform/rtl.h"

// Hundredths of a second within the minute: 0 to 5999.
int32_t centisWithinMinute(const rtl::TimeOfDay& time);

// The hundredths from start to now, both within their minute, modulo one minute.
int32_t elapsedCentis(int32_t startCentis, int32_t nowCentis);
