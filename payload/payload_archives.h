// The three compressed archives that the installer carries in its program image, and their
// verification before anything on disk is changed.
//
// A record is the byte 0x00, the BlockChecksum of the stream (least significant byte first),
// then the stream. Nothing in the record gives the stream's length; the table does.
#pragma once

#include <cstdint>

constexpr uint32_t kArchiveCount = 3;
constexpr uint32_t kRecordPrefixSize = 5;

struct PayloadArchive {
  const uint8_t* record = nullptr;  // the zero byte, the checksum, the stream
  uint32_t streamLength = 0;
  const uint8_t* stream() const { return record + kRecordPrefixSize; }
};

// The archives in decoding order. Starts as the records built into the program; a test may put
// other records in and restore the built-in ones with useBuiltInArchives.
struct ArchiveTable {
  PayloadArchive archives[kArchiveCount];
};
extern ArchiveTable archiveTable;

void useBuiltInArchives();

// The combined stream length of the built-in archives in kB (fraction dropped), for the
// completion text.
extern const uint32_t payloadSizeKb;

// 0 when the three records are intact, 7 at the first that is not (later ones are not read).
int verifyArchives();
