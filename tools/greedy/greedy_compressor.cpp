/*
 * Compresses a buffer in two passes. Parser walks the input once and, at each position, takes the
 * best match from a hash chain or from the recent-offset history; otherwise it grows a literal
 * run. It yields a list of tokens. greedyCompress then counts one symbol per token, derives code
 * lengths from those counts and writes the header, the lengths and the tokens in the same order,
 * so the codes fit exactly the symbols written.
 */
#include "tools/greedy/greedy_compressor.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "codec/stream_checksum.h"
#include "codec/stream_writer.h"
#include "tools/greedy/code_lengths.h"

namespace {

constexpr unsigned kHashBits = 17;
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kMinMatch = 3;
constexpr uint32_t kGoodEnough = 4096;  // a match this long ends the search

inline uint32_t hash3(const uint8_t* p) {
  uint32_t v = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  // Multiplies the three bytes by a large odd constant and keeps the top 17 bits as the bucket.
  return (v * 2654435761u) >> (32 - kHashBits);
}

inline uint32_t matchLength(const uint8_t* data, uint32_t a, uint32_t b, uint32_t end) {
  uint32_t n = 0;
  while (b + n < end && data[a + n] == data[b + n]) ++n;
  return n;
}

// One step of the parse: a literal run, a match as TabKode, or a recent offset as IROKode.
struct Token {
  enum Kind : uint8_t { Literals, Match, Recent } kind;
  uint8_t recent;   // IROKode n
  uint32_t count;   // run length or match count
  uint32_t offset;  // match offset; start of the run for literals
};

class Parser {
 public:
  // head_ holds the newest position for each bucket; prev_ holds, for each position, the previous
  // position with the same hash.
  Parser(const uint8_t* data, uint32_t length, const GreedyOptions& options)
      : data_(data), length_(length), options_(options), head_(size_t{1} << kHashBits, kNone),
        prev_(length, kNone) {}

  std::vector<Token> parse() {
    uint32_t pos = 0;
    uint32_t runStart = 0;
    while (pos < length_) {
      Token match = bestMatch(pos);
      if (match.count < kMinMatch) {
        insert(pos);
        ++pos;
        continue;
      }
      if (pos > runStart) tokens_.push_back({Token::Literals, 0, pos - runStart, runStart});
      tokens_.push_back(match);
      // A recent-offset token records its history entry's tag again; a new match takes its tag
      // from its count and offset classes.
      uint32_t tag = match.kind == Token::Recent ? history_.recent(match.recent).tag
                                                  : format::tabTag(format::countClassOf(match.count),
                                                                   format::offsetClassOf(match.offset));
      history_.record(tag, match.offset, match.count);
      ++matchesMade_;
      // Every covered position is hashed so that later matches can reach into this one.
      for (uint32_t end = pos + match.count; pos < end; ++pos) insert(pos);
      runStart = pos;
    }
    if (pos > runStart) tokens_.push_back({Token::Literals, 0, pos - runStart, runStart});
    return std::move(tokens_);
  }

 private:
  void insert(uint32_t pos) {
    // The last two positions are never hashed, because hash3 reads three bytes.
    if (pos + kMinMatch > length_) return;
    uint32_t h = hash3(data_ + pos);
    prev_[pos] = head_[h];
    head_[h] = pos;
  }

  Token bestMatch(uint32_t pos) {
    Token best{Token::Match, 0, 0, 0};
    if (pos + kMinMatch > length_) return best;
    uint32_t candidate = head_[hash3(data_ + pos)];
    for (unsigned tries = 0; candidate != kNone && tries < options_.chainDepth; ++tries) {
      uint32_t offset = pos - candidate;
      // Chain candidates come newest first, so offsets only grow; once one passes kMaxOffset, none
      // further down the chain can be used.
      if (offset > format::kMaxOffset) break;
      uint32_t n = matchLength(data_, candidate, pos, length_);
      if (n > best.count) best = {Token::Match, 0, n, offset};
      if (n >= kGoodEnough) break;
      candidate = prev_[candidate];
    }
    if (options_.useRecentOffsets) {
      Token recent = bestRecent(pos);
      // An IROKode saves the offset bits; take it unless the chain found clearly more.
      if (recent.count >= kMinMatch && recent.count + 2 >= best.count) return recent;
    }
    return best;
  }

  // The longest match at one of the recent offsets that an IROKode can express. Only entries of
  // this stream's own matches are used.
  Token bestRecent(uint32_t pos) {
    Token best{Token::Recent, 0, 0, 0};
    // matchesMade_ limits the search to entries this stream recorded.
    unsigned usable = std::min<uint64_t>(matchesMade_, format::kHistorySize);
    for (unsigned n = 0; n < usable; ++n) {
      const MatchEntry& entry = history_.recent(n);
      if (entry.offset == 0 || entry.offset > pos) continue;
      uint32_t available = matchLength(data_, pos - entry.offset, pos, length_);
      unsigned ga = format::tagGa(entry.tag);
      uint32_t count;
      // When the count class carries extra bits, any count in the class can be sent; otherwise the
      // IROKode repeats the entry's exact count. Say the class runs from 8 to 11: 9 available
      // bytes give count 9. With a fixed count of 5, at least 5 matching bytes are needed and the
      // count is 5.
      if (format::countHasExtraBits(ga)) {
        if (available < format::countClassFirst(ga)) continue;
        count = static_cast<uint32_t>(std::min<uint64_t>(available, format::countClassLast(ga)));
      } else {
        if (available < entry.count) continue;
        count = entry.count;
      }
      if (count > best.count) best = {Token::Recent, static_cast<uint8_t>(n), count, entry.offset};
    }
    return best;
  }

  const uint8_t* data_;
  uint32_t length_;
  GreedyOptions options_;
  std::vector<uint32_t> head_;
  std::vector<uint32_t> prev_;
  std::vector<Token> tokens_;
  MatchHistory history_;
  uint64_t matchesMade_ = 0;
};

unsigned symbolOf(const Token& token) {
  switch (token.kind) {
    case Token::Literals:
      // Runs of 1 to 7 bytes get direkte symbols 0 to 6; runs of 8 bytes or more share symbol 7.
      return format::direkteSymbol(token.count < 8 ? token.count - 1 : 7);
    case Token::Match:
      return format::tabSymbol(format::countClassOf(token.count), format::offsetClassOf(token.offset));
    case Token::Recent:
      break;
  }
  return format::iroSymbol(token.recent);
}

}  // namespace

std::vector<uint8_t> greedyCompress(const uint8_t* data, uint32_t length,
                                    const GreedyOptions& options) {
  if (length > format::kMaxDeclaredLength) throw std::invalid_argument("input over 30,000,000 bytes");
  std::vector<Token> tokens = Parser(data, length, options).parse();

  std::array<uint64_t, format::kSymbolCount> frequencies{};
  for (const Token& token : tokens) ++frequencies[symbolOf(token)];

  StreamWriter writer;
  writer.bits().reserve(length / 2 + 1024);
  writer.writeHeader(StreamChecksum(data, length), length);
  writer.writeCodeLengths(lengthsFromFrequencies(frequencies));
  for (const Token& token : tokens) {
    switch (token.kind) {
      case Token::Literals:
        writer.writeLiteralRun(data + token.offset, token.count);
        break;
      case Token::Match:
        writer.writeMatch(token.count, token.offset);
        break;
      case Token::Recent:
        writer.writeIroKode(token.recent, token.count);
        break;
    }
  }
  return writer.finish();
}
