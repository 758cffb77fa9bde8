// The folder field of the compiler executable: 250 bytes that begin with the marker and are NUL
// after it. Extraction writes the installation folder over it, so that the installed compiler
// knows where its files are.
#pragma once

#include <cstdint>

constexpr const char* kFolderMarker = "#DirMQ12j8XA";
constexpr uint32_t kFolderMarkerLength = 12;
constexpr uint32_t kFolderFieldSize = 250;

// Writes folder and a NUL over the first marker in the size bytes at data. 0: no marker; 2: the
// folder is shorter than 4 or longer than 249 characters, or it and its NUL would run past the
// data (nothing is written then); 1: written.
int patchFolderMarker(uint8_t* data, uint32_t size, const char* folder);
