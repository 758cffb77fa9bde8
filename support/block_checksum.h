// The 32-bit checksum that guards the archive records and the registry file.
#pragma once

#include <cstdint>

uint32_t BlockChecksum(const uint8_t* block, uint32_t length);
