/*
 * Builds deterministic test inputs from std::mt19937 sequences, so the same arguments always give
 * the same bytes. farRepeats lays copied blocks over fixed noise, and mixedData joins pieces of
 * text, noise, single-byte runs and a counting table.
 */
#include "tools/compressor/test_inputs.h"

#include <algorithm>
#include <random>

#include "tools/greedy/sample_data.h"

std::vector<uint8_t> noiseBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> out(size);
  // Each byte keeps the low 8 bits of one 32-bit draw.
  for (uint8_t& b : out) b = static_cast<uint8_t>(random());
  return out;
}

std::vector<uint8_t> farRepeats(size_t size, const std::vector<uint32_t>& distances,
                                uint32_t blockSize) {
  // The noise seed is fixed, so only the distances and block size change the result. Each block
  // must fit: from + distance + blockSize may not exceed size.
  std::vector<uint8_t> out = noiseBytes(size, 99);
  size_t from = 1000;
  for (uint32_t distance : distances) {
    std::copy_n(out.begin() + static_cast<ptrdiff_t>(from), blockSize,
                out.begin() + static_cast<ptrdiff_t>(from + distance));
    // With blockSize 64, blocks start at 1000, 2064, 3128, each then copied distance bytes further
    // on.
    from += blockSize + 1000;
  }
  return out;
}

std::vector<uint8_t> mixedData(size_t size, uint32_t seed) {
  std::vector<uint8_t> out;
  out.reserve(size);
  std::mt19937 random(seed);
  while (out.size() < size) {
    // Pieces are 20000 to 219999 bytes long, cut short to what is still missing.
    const size_t piece = std::min<size_t>(size - out.size(), 20000 + random() % 200000);
    std::vector<uint8_t> part;
    switch (random() % 4) {
      case 0: part = sampleData(piece, random()); break;
      case 1: part = noiseBytes(piece, random()); break;
      case 2: part.assign(piece, static_cast<uint8_t>(random())); break;
      default:
        for (size_t i = 0; i < piece; ++i) {
          // In each group of four bytes, the first is i / 4, the second i / 1024 and the other two
          // are 0: i = 8 to 11 gives 2, 0, 0, 0.
          part.push_back(static_cast<uint8_t>((i % 4 == 0) ? i / 4 : (i % 4 == 1 ? i / 1024 : 0)));
        }
        break;
    }
    out.insert(out.end(), part.begin(), part.end());
  }
  out.resize(size);
  return out;
}
