// The checksum a stream stores over its decoded output: big-endian 32-bit words of the output
// (the last one completed with zero bytes), then the output's length, each mixed into a sum.
#pragma once

#include <cstdint>

uint32_t StreamChecksum(const uint8_t* data, uint32_t length);
