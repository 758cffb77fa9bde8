// vk2mpack compress IN OUT [--level N]: one raw stream that the installer's decoder turns back
// into IN.
#include <cstring>
#include <stdexcept>
#include <string>

#include "tools/compressor/compress.h"
#include "tools/vk2mpack/commands.h"
#include "tools/vk2mpack/pack_files.h"

int runCompress(int argc, char** argv) {
  std::vector<std::string> files;
  int level = kStrongestLevel;
  // Options may stand anywhere among the two file names.
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--level") == 0) {
      // A trailing --level with no value reads as the empty string and is refused.
      const std::string value = i + 1 < argc ? argv[++i] : "";
      // Only a single digit in the level range is accepted, so "03" or "10" fail.
      if (value.size() != 1 || value[0] < '0' + kFastestLevel || value[0] > '0' + kStrongestLevel) {
        return packFailure("compress: --level takes 1, 2 or 3, not \"" + value + "\"");
      }
      // A repeated --level overrides the earlier one.
      level = value[0] - '0';
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      return packFailure(std::string("compress: unknown option ") + argv[i]);
    } else {
      // Plain names, and a lone "-", are taken as file names.
      files.push_back(argv[i]);
    }
  }
  if (files.size() != 2) return packFailure("usage: vk2mpack compress IN OUT [--level N]");
  std::vector<uint8_t> input;
  std::string error;
  if (!readFileBytes(files[0], input, error)) return packFailure(error);
  // The size is checked before it is narrowed to the uint32_t that compress takes.
  if (input.size() > kMaxCompressInput) {
    return packFailure(files[0] + " has " + std::to_string(input.size()) +
                       " bytes; a stream holds at most 30000000");
  }
  const std::vector<uint8_t> stream =
      compress(input.data(), static_cast<uint32_t>(input.size()), level);
  if (!writeOutput(files[1], stream, error)) return packFailure(error);
  return 0;
}
