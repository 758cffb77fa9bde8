// Checks that a parse says what the decoder will do: every step within the rules of its symbol
// and the match history, every match copying bytes equal to the input, the whole input covered.
#pragma once

#include <cstdint>
#include <string>

#include "tools/compressor/lz_parse.h"

// An empty text when the parse is sound, else what is wrong with the first faulty step.
std::string checkParse(const uint8_t* data, uint32_t size, const Parse& parse);
