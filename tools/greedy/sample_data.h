// Deterministic sample data that looks like what the installer carries: C headers and sources
// with some binary tables and a little noise. For tests and benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

std::vector<uint8_t> sampleData(size_t size, uint32_t seed);
