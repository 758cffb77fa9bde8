// vk2mpack record IN OUT: the archive record of the stream IN.
#include "tools/vk2mpack/archive_record.h"
#include "tools/vk2mpack/commands.h"
#include "tools/vk2mpack/pack_files.h"

int runRecord(int argc, char** argv) {
  if (argc != 2) return packFailure("usage: vk2mpack record IN OUT");
  std::vector<uint8_t> stream;
  std::string error;
  if (!readFileBytes(argv[0], stream, error)) return packFailure(error);
  // An empty file is refused here, though decompress takes one as a stream of length 0.
  if (stream.empty()) return packFailure(std::string(argv[0]) + " is empty, not a stream");
  if (stream.size() > UINT32_MAX) return packFailure(std::string(argv[0]) + " is too long for a stream");
  // archiveRecord builds the 0x00 byte, the four checksum bytes and the stream in memory before
  // anything is written.
  if (!writeOutput(argv[1], archiveRecord(stream), error)) return packFailure(error);
  return 0;
}
