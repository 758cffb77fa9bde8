// Test support: small hand-built streams for the decoder's edge cases, each with what decoding
// it must give. One table serves the decoder's own tests and the comparison of the bit-by-bit
// and the table-driven symbol loops.
#pragma once

#include <string>
#include <vector>

namespace decoder_testing {

struct Expected {
  enum Kind { Output, None, Fatal } kind;
  std::vector<uint8_t> output;  // Output
  std::string reason;           // Fatal (status 1)
};

// Streams decoded one after the other in one process, each with its expected result.
struct EdgeCase {
  std::string name;
  std::vector<std::vector<uint8_t>> streams;
  std::vector<Expected> expected;
};

std::vector<EdgeCase> edgeCases();

}  // namespace decoder_testing
