// A parse of the input: the steps of a stream in order, and the six-entry match history that
// the decoder keeps while it reads them.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/compressor/match_classes.h"

enum class StepKind : uint8_t {
  Literals,  // `count` bytes copied from the input as they stand (DirekteKode)
  Tab,       // a match named by its count class and offset class (TabKode)
  Hrel,      // a match with the classes of history entry `ref` and its own values (HrelKode)
  Iro,       // a match at the offset of history entry `ref` (IROKode)
};

struct ParseStep {
  StepKind kind = StepKind::Literals;
  uint8_t ref = 0;  // history entry for Hrel and Iro, 0 = the most recent match
  uint8_t ga = 0;   // count class the match is recorded with in the history
  uint8_t go = 0;   // offset class the match is recorded with
  uint32_t count = 0;
  uint32_t offset = 0;
};

using Parse = std::vector<ParseStep>;

// The decoder's match history as a parse sees it: entry 0 is the most recent match. Only the
// matches of the stream itself are known, so a parse never names an entry that an earlier
// stream left behind and the stream decodes the same in any process.
struct ParseHistory {
  struct Entry {
    uint32_t offset = 0;
    uint32_t count = 0;
    uint8_t ga = 0;
    uint8_t go = 0;
  };
  Entry entries[format::kHistorySize];
  uint8_t known = 0;  // entries 0 .. known-1 hold matches of this stream

  void record(uint8_t ga, uint8_t go, uint32_t offset, uint32_t count) {
    for (unsigned i = format::kHistorySize - 1; i > 0; --i) entries[i] = entries[i - 1];
    entries[0] = {offset, count, ga, go};
    if (known < format::kHistorySize) ++known;
  }
  void record(const ParseStep& match) { record(match.ga, match.go, match.offset, match.count); }
};

// A match named by its own classes.
inline ParseStep tabStep(uint32_t count, uint32_t offset) {
  return {StepKind::Tab, 0, static_cast<uint8_t>(format::countClassOf(count)),
          static_cast<uint8_t>(format::offsetClassOf(offset)), count, offset};
}
