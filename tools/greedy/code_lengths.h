// Code lengths from symbol frequencies, limited to the format's 15 bits.
#pragma once

#include <array>
#include <cstdint>

#include "codec/stream_writer.h"

// Huffman code lengths for the symbols with a frequency above 0, none longer than 15; symbols
// that never occur get 16 (no code). A lone symbol gets length 1. The lengths always form a
// prefix code (never over-full), complete whenever two or more symbols occur.
SymbolLengths lengthsFromFrequencies(const std::array<uint64_t, format::kSymbolCount>& frequencies);
