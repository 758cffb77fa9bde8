#include "payload/file_writing.h"

#include "platform/rtl.h"

void deleteIfExists(const char* path) {
  if (rtl::pathExists(path)) rtl::fileDelete(path);
}

uint16_t installedFileTime(uint16_t timeRead) {
  constexpr uint16_t kHour = 3;
  constexpr uint16_t kMinute = 21;
  return static_cast<uint16_t>((kHour << 11) | (kMinute << 5) | (timeRead & 0x1F));
}

bool writeInstalledFile(const char* path, const uint8_t* data, uint32_t size, uint32_t dateWord) {
  rtl::File* file = rtl::fileOpen(path, "wb");
  if (!file) return false;
  if (size > 0) rtl::fileWrite(data, size, file);
  // The stamp must be the final last-write time: the date and time are read and set after the
  // last byte (the run-time library flushes pending bytes first).
  uint16_t dateRead = 0;
  uint16_t timeRead = 0;
  if (!rtl::fileGetDosDateTime(file, &dateRead, &timeRead)) timeRead = 0;
  rtl::fileSetDosDateTime(file, static_cast<uint16_t>(dateWord), installedFileTime(timeRead));
  rtl::fileClose(file);
  return true;
}
