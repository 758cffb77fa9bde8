#include "payload/folder_marker.h"

#include <cstring>

int patchFolderMarker(uint8_t* data, uint32_t size, const char* folder) {
  if (size < kFolderMarkerLength) return 0;
  const uint8_t* found = nullptr;
  for (uint32_t q = 0; q + kFolderMarkerLength <= size; ++q) {
    if (data[q] == '#' && std::memcmp(data + q, kFolderMarker, kFolderMarkerLength) == 0) {
      found = data + q;
      break;
    }
  }
  if (!found) return 0;
  size_t length = std::strlen(folder);
  if (length < 4 || length >= kFolderFieldSize) return 2;
  // The field of this build's executable always has room; a marker too close to the end of some
  // other data must not make the copy run past it.
  if (static_cast<size_t>(found - data) + length + 1 > size) return 2;
  uint8_t* field = data + (found - data);
  std::memcpy(field, folder, length);
  field[length] = '\0';
  return 1;
}
