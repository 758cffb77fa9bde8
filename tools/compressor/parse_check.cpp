/*
 * Replays a parse against the input the way the decoder would read it and returns a description of
 * the first step that breaks a rule, or an empty text when none does. Literal runs only move the
 * position on. Each match is checked for its classes, its agreement with the ParseHistory entry it
 * names, how far back it reaches and whether it copies equal bytes. Only then is it recorded, so
 * that later steps can refer to it. Last comes the check that the steps cover exactly the input.
 */
#include "tools/compressor/parse_check.h"

namespace {

// Prefixes the step's index, so fault(3, "empty step") gives "step 3: empty step".
std::string fault(size_t index, const std::string& what) {
  return "step " + std::to_string(index) + ": " + what;
}

// True when the count lies between the first and last count of class ga, both ends included.
bool inClass(uint32_t count, unsigned ga) {
  return count >= format::countClassFirst(ga) && count <= countClassLast32(ga);
}

}  // namespace

std::string checkParse(const uint8_t* data, uint32_t size, const Parse& parse) {
  ParseHistory history;
  // The position is 64-bit, so pos + step.count cannot wrap before it is compared with size.
  uint64_t pos = 0;
  for (size_t i = 0; i < parse.size(); ++i) {
    const ParseStep& step = parse[i];
    // A zero-count step would make no progress, so it is rejected before anything else is looked
    // at.
    if (step.count == 0) return fault(i, "empty step");
    if (pos + step.count > size) return fault(i, "runs past the end of the input");
    if (step.kind == StepKind::Literals) {
      pos += step.count;
      continue;
    }
    // The class indices are checked before any class is looked up through them.
    if (step.ga >= format::kCountClasses || step.go >= format::kOffsetClasses) {
      return fault(i, "no such class");
    }
    // A TabKode names no history entry; only HrelKode and IROKode must name one that has already
    // been recorded.
    if (step.kind != StepKind::Tab && step.ref >= history.known) {
      return fault(i, "names a history entry that this stream has not written");
    }
    // A TabKode binds entry 0 here only so that one reference serves every kind; its checks never
    // read it.
    const ParseHistory::Entry& entry = history.entries[step.kind == StepKind::Tab ? 0 : step.ref];
    switch (step.kind) {
      case StepKind::Tab:
      case StepKind::Hrel:
        // HrelKode must repeat both classes of its entry but brings its own count and offset
        // within them; TabKode chooses all four freely.
        if (step.kind == StepKind::Hrel && (step.ga != entry.ga || step.go != entry.go)) {
          return fault(i, "HrelKode classes differ from its history entry");
        }
        if (!inClass(step.count, step.ga)) return fault(i, "count outside its class");
        if (step.offset == 0 || format::offsetClassOf(step.offset) != step.go ||
            step.offset > format::kMaxOffset) {
          return fault(i, "offset outside its class");
        }
        break;
      case StepKind::Iro:
        if (step.ga != entry.ga || step.go != entry.go || step.offset != entry.offset) {
          return fault(i, "IROKode differs from its history entry");
        }
        // IROKode repeats the entry's classes and offset. Its count may be anything in the class
        // only when that class has extra bits; otherwise it must equal the entry's count.
        if (format::countHasExtraBits(step.ga) ? !inClass(step.count, step.ga)
                                               : step.count != entry.count) {
          return fault(i, "IROKode count not allowed");
        }
        break;
      case StepKind::Literals: break;
    }
    // The offset may be at most pos, so the source starts at byte 0 or later: after a single
    // literal, pos is 1 and offset 2 is refused.
    if (step.offset > pos) return fault(i, "offset reaches before the start");
    // When the offset is smaller than the count, the source overlaps bytes this step produces;
    // those were already found equal, so comparing with the input matches an overlapping copy.
    for (uint32_t k = 0; k < step.count; ++k) {
      if (data[pos + k] != data[pos + k - step.offset]) return fault(i, "copies other bytes");
    }
    // Only steps that passed every check enter the history, and literal runs never do, since they
    // continue above.
    history.record(step);
    pos += step.count;
  }
  // A parse that stops early is told apart by its reach, for example "the parse covers 9 of 14
  // bytes".
  if (pos != size) return "the parse covers " + std::to_string(pos) + " of " + std::to_string(size) + " bytes";
  return {};
}
