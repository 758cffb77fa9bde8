// The compressor of the build tool: any input of up to 30,000,000 bytes to one stream that the
// installer's decoder turns back into exactly that input, in any process and after any other
// stream (it names only match-history entries that it wrote itself).
#pragma once

#include <cstdint>
#include <vector>

#include "codec/stream_format.h"
#include "tools/compressor/lz_parse.h"

constexpr int kFastestLevel = 1;
constexpr int kStrongestLevel = 3;
// The longest input: the decoder takes no stream that declares more.
constexpr uint32_t kMaxCompressInput = format::kMaxDeclaredLength;

// Level 1: hash chains with lazy matching. Level 2: a priced parse over a binary-tree match
// finder, one pass. Level 3: the same, deeper search and longer matches, the prices refined over
// several passes. Throws std::invalid_argument for a level outside 1..3 and std::length_error
// for an input longer than the decoder accepts.
std::vector<uint8_t> compress(const uint8_t* data, uint32_t size, int level = kStrongestLevel);

// The parse that compress() writes, for tests and reports.
Parse compressionParse(const uint8_t* data, uint32_t size, int level = kStrongestLevel);
