// Writes a parse as a complete stream: header, code-length section and the symbols with their
// extra bits, the codes built from the parse's own symbol frequencies.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/compressor/lz_parse.h"

// `parse` must cover exactly the `size` bytes at `data`.
std::vector<uint8_t> writeParsedStream(const uint8_t* data, uint32_t size, const Parse& parse);
