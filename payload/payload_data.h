// The archive records that the build writes into data/ and places in the program image (see
// product/CMakeLists.txt), and the constants written beside them.
#pragma once

#include <cstdint>

namespace payload_data {

extern const uint8_t* const records[3];  // each: 0x00, the checksum, the stream
extern const uint32_t streamLengths[3];
extern const uint32_t sizeKb;            // the sum of the stream lengths / 1024

}  // namespace payload_data
