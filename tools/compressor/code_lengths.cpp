#include "tools/compressor/code_lengths.h"

#include <algorithm>
#include <vector>

namespace {

// An item of the package-merge lists: a leaf (one symbol) or a package of two earlier items.
struct Item {
  uint64_t weight;
  int32_t symbol;  // -1 for a package
  int32_t first;
  int32_t second;
};

void countLeaves(const std::vector<Item>& pool, int32_t index, SymbolLengths& lengths) {
  // An explicit stack: packages nest up to maxLength deep.
  std::vector<int32_t> stack{index};
  while (!stack.empty()) {
    const Item& item = pool[stack.back()];
    stack.pop_back();
    if (item.symbol >= 0) {
      ++lengths[item.symbol];
    } else {
      stack.push_back(item.first);
      stack.push_back(item.second);
    }
  }
}

}  // namespace

SymbolLengths limitedCodeLengths(const SymbolFrequencies& frequencies, unsigned maxLength) {
  SymbolLengths lengths = noCodes();
  std::vector<Item> pool;
  for (unsigned s = 0; s < format::kSymbolCount; ++s) {
    if (frequencies[s] > 0) pool.push_back({frequencies[s], static_cast<int32_t>(s), -1, -1});
  }
  const size_t used = pool.size();
  if (used == 0) return lengths;
  if (used == 1) {
    lengths[pool[0].symbol] = 1;
    return lengths;
  }
  std::stable_sort(pool.begin(), pool.end(),
                   [](const Item& a, const Item& b) { return a.weight < b.weight; });
  for (size_t i = 0; i < used; ++i) lengths[pool[i].symbol] = 0;

  // Package-merge: each round pairs up the previous list and merges the packages with the
  // leaves; after maxLength - 1 rounds the cheapest 2n - 2 items give every symbol its length
  // as the number of items it takes part in.
  std::vector<int32_t> leaves(used);
  for (size_t i = 0; i < used; ++i) leaves[i] = static_cast<int32_t>(i);
  std::vector<int32_t> list = leaves;
  for (unsigned round = 1; round < maxLength; ++round) {
    std::vector<int32_t> packages;
    for (size_t i = 0; i + 1 < list.size(); i += 2) {
      pool.push_back({pool[list[i]].weight + pool[list[i + 1]].weight, -1, list[i], list[i + 1]});
      packages.push_back(static_cast<int32_t>(pool.size() - 1));
    }
    std::vector<int32_t> merged;
    merged.reserve(leaves.size() + packages.size());
    std::merge(leaves.begin(), leaves.end(), packages.begin(), packages.end(),
               std::back_inserter(merged),
               [&pool](int32_t a, int32_t b) { return pool[a].weight < pool[b].weight; });
    list = std::move(merged);
  }
  for (size_t i = 0; i < 2 * used - 2; ++i) countLeaves(pool, list[i], lengths);
  return lengths;
}
