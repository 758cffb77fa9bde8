// Test support: a stream described as a list of steps (literal runs, matches, raw bits), from
// which both the stream and the output it should decode to are made. The expected output is
// worked out here with the plain rules (byte-by-byte copies), independent of the decoder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/match_history.h"
#include "codec/stream_checksum.h"
#include "codec/stream_writer.h"

namespace decoder_testing {

class StreamScript {
 public:
  explicit StreamScript(const SymbolLengths& lengths) : lengths_(lengths) {}

  StreamScript& literals(const std::string& text) {
    return literals(std::vector<uint8_t>(text.begin(), text.end()));
  }
  StreamScript& literals(const std::vector<uint8_t>& bytes) {
    steps_.push_back({Step::Literals, bytes, 0, 0, 0, 0});
    return *this;
  }
  // A match as TabKode of the classes of its count and offset.
  StreamScript& match(uint32_t count, uint32_t offset) {
    return tab(format::countClassOf(count), format::offsetClassOf(offset), count, offset);
  }
  StreamScript& tab(unsigned ga, unsigned go, uint32_t count, uint32_t offset) {
    steps_.push_back({Step::Tab, {}, ga, go, count, offset});
    return *this;
  }
  StreamScript& hrel(unsigned n, uint32_t count, uint32_t offset) {
    steps_.push_back({Step::Hrel, {}, n, 0, count, offset});
    return *this;
  }
  StreamScript& iro(unsigned n, uint32_t count) {
    steps_.push_back({Step::Iro, {}, n, 0, count, 0});
    return *this;
  }
  // Raw fields after the symbols so far, e.g. a symbol's code followed by broken extra bits.
  StreamScript& symbol(unsigned s) {
    steps_.push_back({Step::Symbol, {}, s, 0, 0, 0});
    return *this;
  }
  StreamScript& bits(uint32_t value, unsigned width) {
    steps_.push_back({Step::Bits, {}, width, 0, 0, value});
    return *this;
  }
  StreamScript& lengthCode(uint32_t value) {
    steps_.push_back({Step::LengthCode, {}, 0, 0, 0, value});
    return *this;
  }
  // What the header says, when it must differ from the expected output.
  StreamScript& declaredLength(uint32_t lengde) {
    declaredLength_ = lengde;
    return *this;
  }
  StreamScript& storedChecksum(uint32_t checksum) {
    storedChecksum_ = checksum;
    return *this;
  }
  // The history the decoder carries into this stream from earlier ones.
  StreamScript& carried(const MatchHistory& history) {
    history_ = history;
    history_.historyIndex = 0;
    return *this;
  }
  // Bytes after the stream's last byte.
  StreamScript& trailing(size_t bytes) {
    trailing_ = bytes;
    return *this;
  }

  // The output the steps make: literals appended, matches copied byte by byte from offset back
  // (overlapping copies repeat), without any limit. Raw steps add nothing.
  std::vector<uint8_t> expectedOutput() const {
    std::vector<uint8_t> out;
    // The six slots of the history, worked out here on their own: a new match goes into the
    // slot after the most recent one; reference n is n slots back.
    MatchEntry slots[6];
    for (unsigned i = 0; i < 6; ++i) slots[i] = history_.entries[i];
    unsigned newest = 0;
    auto recent = [&](unsigned n) { return slots[(newest + 6 - n) % 6]; };
    bool broken = false;
    auto copy = [&](uint32_t tag, uint32_t offset, uint32_t count) {
      if (offset > out.size() || (offset == 0 && count > 0)) {
        broken = true;  // the decoder stops here; nothing after it is expected
        return;
      }
      for (uint32_t k = 0; k < count; ++k) out.push_back(out[out.size() - offset]);
      newest = (newest + 1) % 6;
      slots[newest] = MatchEntry{tag, offset, count};
    };
    for (const Step& step : steps_) {
      if (broken) break;
      switch (step.kind) {
        case Step::Literals:
          out.insert(out.end(), step.bytes.begin(), step.bytes.end());
          break;
        case Step::Tab:
          copy(0x1800 + 16 * step.a + step.b, step.offset, step.count);
          break;
        case Step::Hrel:
          copy(recent(step.a).tag, step.offset, step.count);
          break;
        case Step::Iro:
          copy(recent(step.a).tag, recent(step.a).offset, step.count);
          break;
        default:
          break;
      }
    }
    return out;
  }

  // The history after the steps, as the next stream finds it.
  MatchHistory historyAfter() const {
    StreamWriter w = write();
    return w.history();
  }

  std::vector<uint8_t> stream() const {
    std::vector<uint8_t> bytes = write().finish();
    bytes.resize(bytes.size() + trailing_, 0x5A);
    return bytes;
  }

 private:
  struct Step {
    enum Kind { Literals, Tab, Hrel, Iro, Symbol, Bits, LengthCode } kind;
    std::vector<uint8_t> bytes;
    unsigned a, b;
    uint32_t count, offset;
  };

  StreamWriter write() const {
    std::vector<uint8_t> out = expectedOutput();
    uint32_t lengde = declaredLength_.value_or(static_cast<uint32_t>(out.size()));
    if (out.size() > lengde) out.resize(lengde);
    uint32_t checksum = storedChecksum_.value_or(
        out.size() == lengde ? StreamChecksum(out.data(), lengde) : 0);
    StreamWriter w(history_);
    w.writeHeader(checksum, lengde);
    w.writeCodeLengths(lengths_);
    for (const Step& step : steps_) {
      switch (step.kind) {
        case Step::Literals:
          w.writeLiteralRun(step.bytes.data(), static_cast<uint32_t>(step.bytes.size()));
          break;
        case Step::Tab:
          w.writeTabKode(step.a, step.b, step.count, step.offset);
          break;
        case Step::Hrel:
          w.writeHrelKode(step.a, step.count, step.offset);
          break;
        case Step::Iro:
          w.writeIroKode(step.a, step.count);
          break;
        case Step::Symbol:
          w.writeSymbol(step.a);
          break;
        case Step::Bits:
          w.bits().writeBits(step.offset, step.a);
          break;
        case Step::LengthCode:
          w.bits().writeLengthCode(step.offset);
          break;
      }
    }
    return w;
  }

  SymbolLengths lengths_;
  std::vector<Step> steps_;
  std::optional<uint32_t> declaredLength_;
  std::optional<uint32_t> storedChecksum_;
  MatchHistory history_;
  size_t trailing_ = 0;
};

}  // namespace decoder_testing
