// The fast level's parse: hash chains over three-byte keys, the recent offsets of the match
// history, and one step of lazy evaluation, judged by fixed estimates of what each step costs.
#pragma once

#include <cstdint>

#include "tools/compressor/lz_parse.h"

struct HashChainParseOptions {
  uint32_t chainDepth = 8;  // candidates tried per position
  uint32_t niceCount = 64;  // a match this long ends the search and is taken at once
};

Parse hashChainParse(const uint8_t* data, uint32_t size, HashChainParseOptions options = {});
