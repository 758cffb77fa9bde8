// vk2mpack embed OUT.cpp OUT.h REC0 REC1 REC2: the C++ source and header that put the three
// archive records, their stream lengths and payloadSizeKb into the program image.
#include <filesystem>

#include "tools/vk2mpack/archive_record.h"
#include "tools/vk2mpack/commands.h"
#include "tools/vk2mpack/pack_files.h"

int runEmbed(int argc, char** argv) {
  if (argc != 2 + static_cast<int>(kArchiveCount)) {
    return packFailure("usage: vk2mpack embed OUT.cpp OUT.h REC0 REC1 REC2");
  }
  const std::string source = argv[0];
  const std::string header = argv[1];
  std::vector<uint8_t> records[kArchiveCount];
  std::array<uint32_t, kArchiveCount> lengths{};
  std::string error;
  for (uint32_t k = 0; k < kArchiveCount; ++k) {
    const std::string path = argv[2 + k];
    if (!readFileBytes(path, records[k], error)) return packFailure(error);
    const std::string problem = recordProblem(records[k]);
    if (!problem.empty()) return packFailure(path + " " + problem);
    lengths[k] = static_cast<uint32_t>(records[k].size() - kRecordPrefix);
  }
  // The source names its header as seen from the source's own folder.
  const std::filesystem::path headerPath = std::filesystem::absolute(header);
  const std::filesystem::path sourceFolder = std::filesystem::absolute(source).parent_path();
  const std::string include = headerPath.lexically_relative(sourceFolder).generic_string();
  if (!writeOutputs({{source, embedSource(include, {&records[0], &records[1], &records[2]})},
                     {header, embedHeader(lengths)}},
                    error)) {
    return packFailure(error);
  }
  return 0;
}
