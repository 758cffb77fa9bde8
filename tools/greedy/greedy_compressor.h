// A greedy compressor: at every position the longest match found on a hash chain (or a recent
// offset again, as IROKode), else one more literal. Simple and correct rather than strong; it
// gives tests and benchmarks streams of any size.
#pragma once

#include <cstdint>
#include <vector>

struct GreedyOptions {
  unsigned chainDepth = 32;      // candidates tried per position
  bool useRecentOffsets = true;  // IROKode for a match at one of the recent offsets
};

// A complete stream (header, code lengths, symbols) for length bytes of data (at most
// 30,000,000). The stream refers only to matches it made itself, so it decodes the same whatever
// match history the decoder carries from earlier streams.
std::vector<uint8_t> greedyCompress(const uint8_t* data, uint32_t length,
                                    const GreedyOptions& options = GreedyOptions{});
