// Inputs that exercise the compressor: text, noise, runs, and repeats at the far end of the
// offsets. Deterministic, for tests and the ratio report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes from a fixed pseudo-random sequence: nothing to find in them.
std::vector<uint8_t> noiseBytes(size_t size, uint32_t seed);

// Noise of `size` bytes in which a block of `blockSize` bytes comes again `distance` bytes after
// it was first seen, once for each distance given.
std::vector<uint8_t> farRepeats(size_t size, const std::vector<uint32_t>& distances,
                                uint32_t blockSize);

// A mixture of text, noise, runs and a binary table, `size` bytes.
std::vector<uint8_t> mixedData(size_t size, uint32_t seed);

// True in the sanitizer build, where tests keep their inputs small.
constexpr bool kSanitizedBuild =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif
