/*
 * Rebuilds each record's five-byte prefix from a fresh BlockChecksum of its stream and compares it
 * byte by byte, returning 7 at the first mismatch.
 */
#include "payload/payload_archives.h"
#include "support/block_checksum.h"

int verifyArchives() {
  for (const PayloadArchive& archive : archiveTable.archives) {
    uint32_t checksum = BlockChecksum(archive.stream(), archive.streamLength);
    const uint8_t expected[kRecordPrefixSize] = {
        0x00, static_cast<uint8_t>(checksum), static_cast<uint8_t>(checksum >> 8),
        static_cast<uint8_t>(checksum >> 16), static_cast<uint8_t>(checksum >> 24)};
    for (uint32_t i = 0; i < kRecordPrefixSize; ++i) {
      if (archive.record[i] != expected[i]) return 7;
    }
  }
  return 0;
}
