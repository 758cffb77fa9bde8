/*
 * Fills the global archive table from the generated payload_data records and stream lengths when
 * the program starts. useBuiltInArchives restores that table after it has been replaced.
 */
#include "payload/payload_archives.h"
#include "payload/payload_data.h"

namespace {

ArchiveTable builtInTable() {
  ArchiveTable table;
  for (uint32_t k = 0; k < kArchiveCount; ++k) {
    table.archives[k].record = payload_data::records[k];
    table.archives[k].streamLength = payload_data::streamLengths[k];
  }
  return table;
}

}  // namespace

ArchiveTable archiveTable = builtInTable();

const uint32_t payloadSizeKb = payload_data::sizeKb;

void useBuiltInArchives() { archiveTable = builtInTable(); }
