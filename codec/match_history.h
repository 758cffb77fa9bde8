// The six most recent matches, which HrelKode and IROKode symbols refer to. The decoder keeps one
// for the whole process; stream writers keep a mirror of it.
#pragma once

#include <cstdint>

#include "codec/stream_format.h"

struct MatchEntry {
  uint32_t tag = 0;  // a TabKode tag, or 0 in an entry never written
  uint32_t offset = 0;
  uint32_t count = 0;
};

struct MatchHistory {
  MatchEntry entries[format::kHistorySize];
  uint32_t historyIndex = 0;  // the most recent entry

  // Reference n: 0 is the most recent match, 5 the sixth most recent.
  const MatchEntry& recent(unsigned n) const {
    return entries[(historyIndex + format::kHistorySize - n) % format::kHistorySize];
  }
  void record(uint32_t tag, uint32_t offset, uint32_t count) {
    historyIndex = (historyIndex + 1) % format::kHistorySize;
    entries[historyIndex] = MatchEntry{tag, offset, count};
  }
};
