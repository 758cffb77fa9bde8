/*
 * Decodes each sequence of streams twice from a reset decoder, with tableDrivenPath off and then
 * on, and requires the two Observed lists to match stream by stream. Streams come from the shared
 * edge-case table and from RandomStreams, which writes valid streams for a random code and then
 * sometimes damages them. Because a sequence is decoded in one process state, what each stream
 * carries into the next is compared as well.
 */
#include "codec/fast_symbol_decoder.h"

#include <gtest/gtest.h>

#include <random>

#include "codec/code_tables.h"
#include "codec/decoder_testing.h"
#include "codec/edge_case_streams.h"

namespace {

using namespace decoder_testing;

// What decoding one stream leaves observable: the result, the summary appended to
// "kodetx.tmp", the reader state it shows, and the history the next stream finds.
struct Observed {
  Outcome outcome;
  std::string summary;
  uint32_t antBitIPre, indKompr, bitBuffer, iUko;
  MatchHistory history;
};

// Compares every field, including each history entry, and labels every failure with where.
void expectSame(const Observed& a, const Observed& b, const std::string& where) {
  EXPECT_TRUE(a.outcome == b.outcome) << where << ": " << describe(a.outcome) << " vs " << describe(b.outcome);
  EXPECT_EQ(a.summary, b.summary) << where;
  EXPECT_EQ(a.antBitIPre, b.antBitIPre) << where;
  EXPECT_EQ(a.indKompr, b.indKompr) << where;
  EXPECT_EQ(a.bitBuffer, b.bitBuffer) << where;
  EXPECT_EQ(a.iUko, b.iUko) << where;
  EXPECT_EQ(a.history.historyIndex, b.history.historyIndex) << where;
  for (unsigned i = 0; i < format::kHistorySize; ++i) {
    EXPECT_EQ(a.history.entries[i].tag, b.history.entries[i].tag) << where << " entry " << i;
    EXPECT_EQ(a.history.entries[i].offset, b.history.entries[i].offset) << where << " entry " << i;
    EXPECT_EQ(a.history.entries[i].count, b.history.entries[i].count) << where << " entry " << i;
  }
}

// Decodes a sequence of streams in one process state, after the trace cap, with or without
// the lookup tables.
std::vector<Observed> decodeAll(const std::vector<std::vector<uint8_t>>& streams, bool tables) {
  // Reset once per sequence, not per stream, so later streams start from what the earlier ones
  // left.
  resetDecoderState();
  decoderSettings.tableDrivenPath = tables;
  // With the trace count at the cap, no trace record can be written, which is the state the
  // table-driven loop needs.
  traceState.traceCount = kTraceRecordCap;
  std::filesystem::remove("kodetx.tmp");
  std::vector<Observed> all;
  for (const auto& stream : streams) {
    Observed o;
    // The summary is only what this decode appended after the earlier ones.
    size_t before = readFile("kodetx.tmp").size();
    o.outcome = decode(stream);
    o.summary = readFile("kodetx.tmp").substr(before);
    o.antBitIPre = bitReader.antBitIPre;
    o.indKompr = bitReader.indKompr;
    o.bitBuffer = bitReader.bitBuffer;
    o.iUko = decoderOutput.iUko;
    o.history = matchHistory;
    all.push_back(o);
  }
  return all;
}

class TableDrivenPath : public DecoderTest {};

TEST_F(TableDrivenPath, EdgeCasesGiveTheSameResultsBothWays) {
  for (const EdgeCase& c : edgeCases()) {
    std::vector<Observed> slow = decodeAll(c.streams, false);
    std::vector<Observed> fast = decodeAll(c.streams, true);
    for (size_t i = 0; i < c.streams.size(); ++i) expectSame(slow[i], fast[i], c.name);
  }
}

// Random streams: a random complete code (sometimes broken), then random literal runs and
// matches of every kind that the code allows, all valid for the output so far.
class RandomStreams {
 public:
  explicit RandomStreams(uint32_t seed) : random_(seed) {}

  // The declared length is exactly the output the steps make, and the checksum is over that
  // output. carried must be the history the decoder holds at the stream's start, since HrelKode
  // and IROKode steps are chosen against it.
  std::vector<uint8_t> next(const MatchHistory& carried) {
    SymbolLengths lengths = randomLengths();
    // The symbols first, into a writer of their own, to know the output; then the stream.
    std::vector<uint8_t> out;
    StreamWriter body(carried);
    body.useCodeLengths(lengths);
    unsigned steps = pick(400);
    for (unsigned i = 0; i < steps; ++i) step(body, out);
    uint32_t n = static_cast<uint32_t>(out.size());
    BitWriter header;
    header.writeBits(StreamChecksum(out.data(), n), 32);
    header.writeLengthCode(n);
    writeCodeLengthSection(header, lengths);
    uint64_t headerBits = header.bitCount();
    std::vector<uint8_t> head = header.finish();
    std::vector<uint8_t> symbols = body.finish();
    // Join the two bit strings.
    BitWriter joined;
    // The header's bit count is seldom a multiple of 8, so its bits are copied one at a time, high
    // bit first, and the symbols follow with no gap; for b = 9 this takes head[1] >> 6.
    for (uint64_t b = 0; b < headerBits; ++b) joined.writeBits(head[b / 8] >> (7 - b % 8), 1);
    for (uint8_t byte : symbols) joined.writeBits(byte, 8);
    lastHistory_ = body.history();
    return joined.finish();
  }

  const MatchHistory& lastHistory() const { return lastHistory_; }

  uint32_t pick(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(random_() % n); }

  // Equally likely: cut the stream to 0..size bytes, flip one to three bits, overwrite one byte,
  // or leave it as it is.
  void mutate(std::vector<uint8_t>& stream) {
    switch (pick(4)) {
      case 0:
        stream.resize(pick(static_cast<uint32_t>(stream.size()) + 1));
        break;
      case 1:
        for (unsigned k = 1 + pick(3); k > 0 && !stream.empty(); --k)
          stream[pick(static_cast<uint32_t>(stream.size()))] ^= static_cast<uint8_t>(1u << pick(8));
        break;
      case 2:
        if (!stream.empty()) stream[pick(static_cast<uint32_t>(stream.size()))] = static_cast<uint8_t>(random_());
        break;
      default:
        break;  // unchanged
    }
  }

 private:
  // Splitting a leaf of depth d into two of depth d + 1 keeps the sum of 2^-depth at 1: {0}
  // becomes {1, 1}, then {2, 1, 2}. k runs 2..260. A leaf at the deepest length cannot split, and
  // meeting one gives up one time in four, which leaves fewer leaves but still a complete code.
  SymbolLengths randomLengths() {
    SymbolLengths lengths = noCodes();
    // Split random leaves of a tree until it has k leaves: a complete code.
    unsigned k = 2 + pick(format::kSymbolCount - 1);
    std::vector<uint8_t> depths = {0};
    while (depths.size() < k) {
      size_t i = pick(static_cast<uint32_t>(depths.size()));
      if (depths[i] >= format::kMaxCodeLength) {
        if (pick(4) == 0) break;
        continue;
      }
      uint8_t d = static_cast<uint8_t>(depths[i] + 1);
      depths[i] = d;
      depths.push_back(d);
    }
    std::vector<unsigned> symbols(format::kSymbolCount);
    for (unsigned s = 0; s < format::kSymbolCount; ++s) symbols[s] = s;
    std::shuffle(symbols.begin(), symbols.end(), random_);
    for (size_t i = 0; i < depths.size(); ++i) lengths[symbols[i]] = depths[i];
    // One stream in ten loses a code, and one in ten gets a random length on a coded symbol.
    switch (pick(10)) {
      case 0:
        lengths[symbols[0]] = format::kNoCode;  // incomplete
        break;
      case 1:
        lengths[symbols[pick(static_cast<uint32_t>(depths.size()))]] = static_cast<uint8_t>(1 + pick(15));
        break;  // most likely over-full
      default:
        break;
    }
    return lengths;
  }

  bool has(const StreamWriter& w, unsigned symbol) { return w.codeLength(symbol) <= format::kMaxCodeLength; }

  // For example, ga 12 has first count 17 and 4 extra bits, so 17..32. Class 15 adds to 129 a
  // value below 300 seven times in eight, otherwise below 100000.
  uint32_t countIn(unsigned ga) {
    if (ga <= 10) return ga + 2;
    if (ga < 15) return format::countClassFirst(ga) + pick(1u << format::kCountExtraBits[ga]);
    return 129 + (pick(8) == 0 ? pick(100000) : pick(300));
  }

  // An offset of class go within the output so far, or 0.
  uint32_t offsetIn(unsigned go, size_t outSize) {
    // Class go spans offsetBase(go) + 1 to offsetBase(go + 1), e.g. 17..48 for go 1, cut at the
    // output's size; a result of 0 means the caller skips the step.
    uint32_t first = format::offsetBase(go) + 1;
    if (first > outSize) return 0;
    uint32_t last = std::min<uint64_t>(format::offsetBase(go + 1), outSize);
    return first + pick(last - first + 1);
  }

  void copy(std::vector<uint8_t>& out, uint32_t offset, uint32_t count) {
    // Copies byte by byte, so an offset smaller than count repeats the last offset bytes.
    for (uint32_t k = 0; k < count; ++k) out.push_back(out[out.size() - offset]);
  }

  // Writes nothing when the symbol has no code or its match would not be valid for the output so
  // far, so out stays what the undamaged stream decodes to.
  void step(StreamWriter& w, std::vector<uint8_t>& out) {
    unsigned symbol = pick(format::kSymbolCount);
    if (!has(w, symbol)) return;
    if (symbol >= format::kFirstIro) {
      unsigned n = symbol - format::kFirstIro;
      MatchEntry e = w.history().recent(n);
      // IROKode reuses the n-th recent offset and takes a new count only if the entry's class has
      // extra bits or a length code. An entry never written has offset 0 and fits only with count
      // 0.
      if (e.offset > out.size()) return;
      unsigned ga = format::tagGa(e.tag);
      uint32_t count = format::countHasExtraBits(ga) ? countIn(ga) : e.count;
      if (e.offset == 0 && count > 0) return;
      w.writeIroKode(n, count);
      copy(out, e.offset, count);
    } else if (symbol >= format::kFirstHrel) {
      unsigned n = symbol - format::kFirstHrel;
      uint32_t tag = w.history().recent(n).tag;
      uint32_t offset = offsetIn(format::tagGo(tag), out.size());
      if (offset == 0) return;
      uint32_t count = countIn(format::tagGa(tag));
      w.writeHrelKode(n, count, offset);
      copy(out, offset, count);
    } else if (symbol >= format::kFirstDirekte) {
      unsigned i = symbol - format::kFirstDirekte;
      // DirekteKode 0..6 are runs of 1..7 bytes. DirekteKode 7 adds a length code to 8: a value
      // below 40, or one time in six below 3000.
      uint32_t run = i < 7 ? i + 1 : 8 + (pick(6) == 0 ? pick(3000) : pick(40));
      std::vector<uint8_t> bytes(run);
      for (auto& b : bytes) b = static_cast<uint8_t>(pick(4) == 0 ? random_() : 'a' + pick(4));
      w.writeLiteralRun(bytes.data(), run);
      out.insert(out.end(), bytes.begin(), bytes.end());
    } else {
      unsigned ga = symbol / 15, go = symbol % 15;
      uint32_t offset = offsetIn(go, out.size());
      if (offset == 0) return;
      uint32_t count = countIn(ga);
      w.writeTabKode(ga, go, count, offset);
      copy(out, offset, count);
    }
  }

  std::mt19937 random_;
  MatchHistory lastHistory_;
};

TEST_F(TableDrivenPath, RandomAndDamagedStreamsGiveTheSameResultsBothWays) {
  RandomStreams random(20240611);
  unsigned outputs = 0, nones = 0, stops = 0;
  for (int round = 0; round < 150; ++round) {
    // A few streams in one process, so that state carried between streams is compared too.
    std::vector<std::vector<uint8_t>> streams;
    MatchHistory carried;
    for (int k = 0; k < 3; ++k) {
      streams.push_back(random.next(carried));
      // Taken before mutation, so after damage the decoder may carry a history that differs from
      // the one the next stream was written against; both loops must still agree.
      carried = random.lastHistory();
      random.mutate(streams.back());
    }
    std::vector<Observed> slow = decodeAll(streams, false);
    std::vector<Observed> fast = decodeAll(streams, true);
    for (size_t i = 0; i < streams.size(); ++i) {
      std::string where = "round " + std::to_string(round) + " stream " + std::to_string(i);
      expectSame(slow[i], fast[i], where);
      const Outcome& o = fast[i].outcome;
      if (o.fatal) {
        EXPECT_EQ(o.fatal->status, 1) << where;
      }
      outputs += o.output.has_value();
      nones += o.isNone();
      stops += o.fatal.has_value();
    }
    if (HasFailure()) break;
  }
  // The generator must reach all three outcomes, or the comparison proves little.
  EXPECT_GT(outputs, 50u);
  EXPECT_GT(nones, 5u);
  EXPECT_GT(stops, 50u);
}

}  // namespace
