#include "tools/greedy/code_lengths.h"

#include <algorithm>
#include <queue>
#include <vector>

namespace {

// Plain Huffman lengths for the given weights (all above 0). Gives the longest length.
unsigned huffmanLengths(const std::vector<uint64_t>& weights, std::vector<unsigned>& lengths) {
  size_t n = weights.size();
  std::vector<int> parent(2 * n, -1);
  using Item = std::pair<uint64_t, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  for (size_t i = 0; i < n; ++i) queue.push({weights[i], static_cast<int>(i)});
  int next = static_cast<int>(n);
  while (queue.size() > 1) {
    Item a = queue.top();
    queue.pop();
    Item b = queue.top();
    queue.pop();
    parent[a.second] = next;
    parent[b.second] = next;
    queue.push({a.first + b.first, next++});
  }
  unsigned longest = 0;
  lengths.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    unsigned depth = 0;
    for (int node = static_cast<int>(i); parent[node] >= 0; node = parent[node]) ++depth;
    lengths[i] = depth;
    longest = std::max(longest, depth);
  }
  return longest;
}

}  // namespace

SymbolLengths lengthsFromFrequencies(const std::array<uint64_t, format::kSymbolCount>& frequencies) {
  SymbolLengths result = noCodes();
  std::vector<unsigned> symbols;
  std::vector<uint64_t> weights;
  for (unsigned s = 0; s < format::kSymbolCount; ++s) {
    if (frequencies[s] == 0) continue;
    symbols.push_back(s);
    weights.push_back(frequencies[s]);
  }
  if (symbols.empty()) return result;
  if (symbols.size() == 1) {
    result[symbols[0]] = 1;
    return result;
  }
  // Flatten the weights until the longest code fits: halving keeps the order of the weights and
  // brings them closer together, which makes the tree shallower.
  std::vector<unsigned> lengths;
  while (huffmanLengths(weights, lengths) > format::kMaxCodeLength) {
    for (uint64_t& w : weights) w = w / 2 + 1;
  }
  for (size_t i = 0; i < symbols.size(); ++i) result[symbols[i]] = static_cast<uint8_t>(lengths[i]);
  return result;
}
