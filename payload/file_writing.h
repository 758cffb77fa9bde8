// Writing one installed file: its bytes, then its recorded date with the time of day 03:21.
#pragma once

#include <cstdint>

// Deletes the file at path if anything of that name exists (a folder is left alone).
void deleteIfExists(const char* path);

// The last-write time of an installed file: the date of dateWord (its low 16 bits), 03:21, and
// the two-second count of timeRead (the moment the file was written).
uint16_t installedFileTime(uint16_t timeRead);

// Creates the file at path anew (raw bytes), writes the size bytes at data, stamps it with
// dateWord at 03:21 and closes it. False when the file cannot be created; a failed write or
// close after that is not reported.
bool writeInstalledFile(const char* path, const uint8_t* data, uint32_t size, uint32_t dateWord);
