#include "tools/compressor/optimal_parser.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "tools/compressor/common_length.h"

namespace {

constexpr uint32_t kUnreached = UINT32_MAX;

// A known way of reaching a position: the step that arrives and where it starts (its price is
// kept apart, where the pricing loops read it).
struct Node {
  uint32_t from;
  uint32_t fromSlot;     // 0: the cheapest arrival there, 1: the second
  uint32_t litRun;       // literal bytes directly before this position
  ParseStep step;
  ParseHistory history;  // filled in when the position is visited
};

void appendStep(Parse& parse, const ParseStep& step) {
  if (step.kind == StepKind::Literals && !parse.empty() &&
      parse.back().kind == StepKind::Literals) {
    parse.back().count += step.count;
  } else {
    parse.push_back(step);
  }
}

// kSecond: keep a second arrival per position (OptimalParseOptions::arrivals 2).
template <bool kSecond>
class Parser {
 public:
  Parser(const uint8_t* data, uint32_t size, const MatchTable& matches, const SymbolPrices& prices,
         OptimalParseOptions options)
      : data_(data),
        size_(size),
        matches_(matches),
        prices_(prices),
        horizon_(std::max<uint32_t>(options.horizon, 1)),
        everyCountUpTo_(options.everyCountUpTo),
        nodes_(horizon_ + std::max<uint32_t>(matches.niceCount(), 16) + 1),
        price_(nodes_.size()),
        second_(nodes_.size()),
        secondPrice_(nodes_.size()) {
    const uint32_t counts = matches.niceCount() + 1;
    countExtra_.resize(counts);
    countClass_.resize(counts);
    tabCountPrice_.resize(format::kOffsetClasses * counts);
    for (uint32_t c = kMinMatchCount; c < counts; ++c) {
      countExtra_[c] = kPriceScale * countExtraCost(c);
      countClass_[c] = static_cast<uint8_t>(format::countClassOf(c));
      for (unsigned go = 0; go < format::kOffsetClasses; ++go) {
        tabCountPrice_[go * counts + c] = countExtra_[c] + prices_.tab(countClass_[c], go);
      }
    }
    for (uint32_t run = 0; run < kLiteralSteps; ++run) {
      literalStep_[run] = prices_.literalRun(run + 1) - prices_.literalRun(run);
    }
  }

  Parse run() {
    Parse parse;
    ParseHistory history;
    uint32_t litRun = 0;
    uint32_t pos = 0;
    while (pos < size_) {
      const uint32_t end = std::min(horizon_, size_ - pos);
      reached_ = 1;
      // The run that goes on from the last window is priced as already paid.
      price_[0] = prices_.literalRun(litRun);
      secondPrice_[0] = kUnreached;
      nodes_[0].litRun = litRun;
      nodes_[0].history = history;
      uint32_t stop = end;
      ParseStep forced{};
      for (uint32_t cur = 0; cur < end; ++cur) {
        if (cur > 0) settle(cur);
        if (takeLong(pos + cur, nodes_[cur].history, forced)) {
          stop = cur;
          break;
        }
        visit(pos + cur, cur);
      }
      uint32_t keep = stop;
      if (forced.count == 0) {
        settle(end);
        // The path to the window's end is bent by having to end there: keep only its part
        // before the last stretch, which the next window prices again with what follows.
        if (pos + end < size_ && end > 2 * reach()) keep = end - reach();
      }
      stop = emitPath(parse, keep, stop);
      history = nodes_[stop].history;
      litRun = nodes_[stop].litRun;
      pos += stop;
      if (forced.count > 0) {
        appendStep(parse, forced);
        history.record(forced);
        litRun = 0;
        pos += forced.count;
      }
    }
    return parse;
  }

 private:
  // The history at a position follows from the one its best step starts at.
  const Node& arrival(uint32_t at, uint32_t slot) const { return slot ? second_[at] : nodes_[at]; }
  void settleNode(Node& node) {
    node.history = arrival(node.from, node.fromSlot).history;
    if (node.step.kind != StepKind::Literals) node.history.record(node.step);
  }
  void settle(uint32_t cur) {
    settleNode(nodes_[cur]);
    if (kSecond && secondPrice_[cur] != kUnreached) settleNode(second_[cur]);
  }

  // Every step from `cur` ends within reach(): the nodes there are made ready before pricing.
  uint32_t reach() const { return nodes_.size() - horizon_ - 1; }
  void prepareNodes(uint32_t cur) {
    for (const uint32_t last = cur + reach(); reached_ <= last; ++reached_) {
      price_[reached_] = kUnreached;
      if (kSecond) secondPrice_[reached_] = kUnreached;
    }
  }

  void offer(uint32_t cur, uint32_t at, uint32_t price, StepKind kind, uint32_t ref, uint32_t ga,
             uint32_t go, uint32_t count, uint32_t offset, uint32_t slot = 0, uint32_t litRun = 0) {
    Node* node;
    if (price < price_[at]) {
      if (kSecond && price_[at] != kUnreached) {
        second_[at] = nodes_[at];
        secondPrice_[at] = price_[at];
      }
      price_[at] = price;
      node = &nodes_[at];
    } else if (kSecond && price < secondPrice_[at] &&
               !(nodes_[at].from == cur && nodes_[at].fromSlot == slot)) {
      secondPrice_[at] = price;
      node = &second_[at];
    } else {
      return;
    }
    node->from = cur;
    node->fromSlot = slot;
    node->litRun = litRun;
    node->step = {kind, static_cast<uint8_t>(ref), static_cast<uint8_t>(ga),
                  static_cast<uint8_t>(go), count, offset};
  }

  uint32_t countExtra(uint32_t count) const {
    return count < countExtra_.size() ? countExtra_[count] : kPriceScale * countExtraCost(count);
  }

  // A match of at least niceCount at `p` is taken whole, without pricing the alternatives;
  // gives true and the step then.
  bool takeLong(uint32_t p, const ParseHistory& history, ParseStep& forced) const {
    const uint32_t available = size_ - p;
    const uint8_t* here = data_ + p;
    const uint32_t nice = matches_.niceCount();
    uint32_t bestCount = 0;
    uint32_t bestPrice = kUnreached;
    auto consider = [&](const ParseStep& step) {
      const uint32_t price = longPrice(step);
      if (step.count > bestCount || (step.count == bestCount && price < bestPrice)) {
        bestCount = step.count;
        bestPrice = price;
        forced = step;
      }
    };
    const uint32_t found = matches_.size(p);
    if (found > 0) {
      const FoundMatch longest = matches_.at(p, found - 1);
      if (longest.count >= nice) {
        const uint32_t count =
            commonLength(here, here - longest.offset, longest.count, available);
        consider(bestEncoding(tabStep(count, longest.offset), history));
      }
    }
    for (uint32_t ref = 0; ref < history.known; ++ref) {
      const ParseHistory::Entry& entry = history.entries[ref];
      if (entry.ga != format::kCountClassWithLengthCode) continue;
      const uint32_t count = commonLength(here, here - entry.offset, 0, available);
      if (count >= nice && count >= format::countClassFirst(entry.ga)) {
        consider({StepKind::Iro, static_cast<uint8_t>(ref), entry.ga, entry.go, count,
                  entry.offset});
      }
    }
    return bestCount > 0;
  }

  void offerLiteral(uint32_t cur, uint32_t slot, const Node& node, uint32_t base) {
    const uint32_t price =
        node.litRun < kLiteralSteps
            ? base + literalStep_[node.litRun]
            : base + prices_.literalRun(node.litRun + 1) - prices_.literalRun(node.litRun);
    offer(cur, cur + 1, price, StepKind::Literals, 0, 0, 0, 1, 0, slot, node.litRun + 1);
  }

  // The offset of a recent match again.
  void offerRecent(uint32_t p, uint32_t cur, uint32_t slot, const ParseHistory& history,
                   uint32_t base) {
    const uint32_t available = size_ - p;
    const uint8_t* here = data_ + p;
    const uint32_t nice = matches_.niceCount();
    for (uint32_t ref = 0; ref < history.known; ++ref) {
      const ParseHistory::Entry& entry = history.entries[ref];
      const uint32_t first = format::countClassFirst(entry.ga);
      if (first > available || here[0] != here[-static_cast<int64_t>(entry.offset)]) continue;
      const uint32_t symbolPrice = base + prices_.iro(ref);
      if (!format::countHasExtraBits(entry.ga)) {
        // The entry's own count, no other.
        if (std::memcmp(here, here - entry.offset, entry.count) == 0) {
          offer(cur, cur + entry.count, symbolPrice, StepKind::Iro, ref, entry.ga, entry.go,
                entry.count, entry.offset, slot);
        }
        continue;
      }
      const uint32_t last = std::min(countClassLast32(entry.ga), nice - 1);
      const uint32_t reach = commonLength(here, here - entry.offset, 0, std::min(available, last));
      for (uint32_t count = first; count <= reach; ++count) {
        if (count > everyCountUpTo_ && count != reach) continue;
        offer(cur, cur + count, symbolPrice + countExtra_[count], StepKind::Iro, ref, entry.ga,
              entry.go, count, entry.offset, slot);
      }
    }

  }

  void visit(uint32_t p, uint32_t cur) {
    const Node& node = nodes_[cur];
    const uint32_t base = price_[cur];
    const ParseHistory& history = node.history;
    prepareNodes(cur);

    // One more literal byte.
    offerLiteral(cur, 0, node, base);
    if (kSecond && secondPrice_[cur] != kUnreached) {
      offerLiteral(cur, 1, second_[cur], secondPrice_[cur]);
      offerRecent(p, cur, 1, second_[cur].history, secondPrice_[cur]);
    }
    offerRecent(p, cur, 0, history, base);

    // Matches of the tree: each count at the nearest offset that reaches it, named by its own
    // classes or by a recent match with the same classes.
    const uint32_t found = matches_.size(p);
    uint32_t covered = kMinMatchCount - 1;
    uint32_t recentOffsetClasses = 0;
    for (uint32_t ref = 0; ref < history.known; ++ref) {
      recentOffsetClasses |= 1u << history.entries[ref].go;
    }
    uint32_t hrelPrice[format::kCountClasses];
    uint8_t hrelRef[format::kCountClasses] = {};
    std::fill_n(hrelPrice, format::kCountClasses, kUnreached);
    for (uint32_t i = 0; i < found; ++i) {
      const FoundMatch match = matches_.at(p, i);
      const uint8_t go = static_cast<uint8_t>(format::offsetClassOf(match.offset));
      const bool recentClass = recentOffsetClasses >> go & 1;
      if (recentClass) {
        for (uint32_t ref = 0; ref < history.known; ++ref) {
          const ParseHistory::Entry& entry = history.entries[ref];
          if (entry.go == go && prices_.hrel(ref) < hrelPrice[entry.ga]) {
            hrelPrice[entry.ga] = prices_.hrel(ref);
            hrelRef[entry.ga] = static_cast<uint8_t>(ref);
          }
        }
      }
      const uint32_t offsetPrice = base + kPriceScale * format::offsetBits(go);
      const uint32_t* countPrice = &tabCountPrice_[go * countExtra_.size()];
      auto offerCount = [&](uint32_t count) __attribute__((always_inline)) {
        const uint32_t ga = countClass_[count];
        const uint32_t tabPrice = offsetPrice + countPrice[count];
        if (recentClass && hrelPrice[ga] != kUnreached &&
            offsetPrice + hrelPrice[ga] + countExtra_[count] < tabPrice) {
          offer(cur, cur + count, offsetPrice + hrelPrice[ga] + countExtra_[count], StepKind::Hrel,
                hrelRef[ga], ga, go, count, match.offset);
        } else {
          offer(cur, cur + count, tabPrice, StepKind::Tab, 0, ga, go, count, match.offset);
        }
      };
      // Every count up to everyCountUpTo, then only the last of each class and the full count.
      const uint32_t dense = std::min(match.count, everyCountUpTo_);
      uint32_t count = covered + 1;
      if (recentClass) {
        for (; count <= dense; ++count) offerCount(count);
      } else {
        // The common case, kept lean: only TabKode can name these counts.
        const uint32_t* target = &price_[cur];
        for (; count <= dense; ++count) {
          if (offsetPrice + countPrice[count] < target[count] ||
              (kSecond && offsetPrice + countPrice[count] < secondPrice_[cur + count])) {
            offer(cur, cur + count, offsetPrice + countPrice[count], StepKind::Tab, 0,
                  countClass_[count], go, count, match.offset);
          }
        }
      }
      for (; count < match.count; ++count) {
        count = std::min(countClassLast32(countClass_[count]), match.count);
        offerCount(count);
      }
      if (count == match.count) offerCount(count);
      covered = std::max(covered, match.count);
      if (recentClass) std::fill_n(hrelPrice, format::kCountClasses, kUnreached);
    }
  }

  // The cheapest way to name a match with the given classes: its own symbol or a recent one's.
  ParseStep bestEncoding(ParseStep step, const ParseHistory& history) const {
    uint32_t best = prices_.tab(step.ga, step.go);
    for (uint32_t ref = 0; ref < history.known; ++ref) {
      const ParseHistory::Entry& entry = history.entries[ref];
      if (entry.ga == step.ga && entry.go == step.go && prices_.hrel(ref) < best) {
        best = prices_.hrel(ref);
        step.kind = StepKind::Hrel;
        step.ref = static_cast<uint8_t>(ref);
      }
    }
    return step;
  }

  uint32_t longPrice(const ParseStep& step) const {
    const uint32_t symbol = step.kind == StepKind::Iro    ? prices_.iro(step.ref)
                            : step.kind == StepKind::Hrel ? prices_.hrel(step.ref)
                                                          : prices_.tab(step.ga, step.go);
    uint32_t extra = countExtra(step.count);
    if (step.kind != StepKind::Iro) extra += kPriceScale * format::offsetBits(step.go);
    return symbol + extra;
  }

  // Appends the steps of the best path to `end` that lie before `keep`, and gives the position
  // where they end: `keep` itself if the path passes it, else the last position before it.
  uint32_t emitPath(Parse& parse, uint32_t keep, uint32_t end) {
    path_.clear();
    uint32_t slot = 0;
    for (uint32_t at = end; at != 0;) {
      const Node& node = arrival(at, slot);
      path_.push_back({at, slot});
      at = node.from;
      slot = node.fromSlot;
    }
    uint32_t at = 0;
    for (auto it = path_.rbegin(); it != path_.rend() && it->first <= keep; ++it) {
      appendStep(parse, arrival(it->first, it->second).step);
      at = it->first;
      if (it->second != 0) nodes_[at] = second_[at];  // the path's arrival becomes the one kept
    }
    return at;
  }

  const uint8_t* data_;
  uint32_t size_;
  const MatchTable& matches_;
  const SymbolPrices& prices_;
  uint32_t horizon_;
  uint32_t everyCountUpTo_;
  std::vector<Node> nodes_;
  std::vector<uint32_t> price_;  // of the cheapest known way to each position of the window
  std::vector<Node> second_;  // the second cheapest way, with another history
  std::vector<uint32_t> secondPrice_;
  uint32_t reached_ = 0;  // nodes_ from here on hold nothing of the current window
  std::vector<uint32_t> countExtra_;  // price of the extra bits of each count up to niceCount
  std::vector<uint8_t> countClass_;
  // For each offset class, each count's extra bits and TabKode symbol together.
  std::vector<uint32_t> tabCountPrice_;
  static constexpr uint32_t kLiteralSteps = 64;
  uint32_t literalStep_[kLiteralSteps];  // price of one more literal after a run of this length
  std::vector<std::pair<uint32_t, uint32_t>> path_;  // positions and slots of the best path
};

}  // namespace

Parse optimalParse(const uint8_t* data, uint32_t size, const MatchTable& matches,
                   const SymbolPrices& prices, OptimalParseOptions options) {
  if (size == 0) return {};
  if (options.arrivals > 1) return Parser<true>(data, size, matches, prices, options).run();
  return Parser<false>(data, size, matches, prices, options).run();
}
