// vk2mpack bundle OUT MANIFEST: the bundle of the files the manifest lists.
#include <filesystem>

#include "tools/vk2mpack/bundle_builder.h"
#include "tools/vk2mpack/commands.h"
#include "tools/vk2mpack/pack_files.h"

int runBundle(int argc, char** argv) {
  // argv starts after the command name: argv[0] is OUT and argv[1] is the manifest.
  if (argc != 2) return packFailure("usage: vk2mpack bundle OUT MANIFEST");
  const std::string out = argv[0];
  const std::string manifestPath = argv[1];
  std::vector<uint8_t> manifest;
  std::string error;
  if (!readFileBytes(manifestPath, manifest, error)) return packFailure(error);
  std::vector<ManifestEntry> entries;
  if (!parseManifest(std::string(manifest.begin(), manifest.end()),
                     std::filesystem::path(manifestPath).parent_path().string(), entries, error)) {
    return packFailure(manifestPath + ": " + error);
  }
  std::vector<std::vector<uint8_t>> contents(entries.size());
  uint64_t total = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!readFileBytes(entries[i].path, contents[i], error)) {
      return packFailure(manifestPath + ": manifest line " + std::to_string(entries[i].line) +
                         ": " + error);
    }
    total += contents[i].size();
    // Once the files read so far pass the limit, buildBundle must refuse the bundle, so the
    // remaining contents can stay empty.
    if (total > kMaxBundleSize) break;  // buildBundle reports it; read no further
  }
  std::vector<uint8_t> bundle;
  if (!buildBundle(entries, contents, bundle, error)) return packFailure(manifestPath + ": " + error);
  // The bundle is written only when every file was read and every check passed.
  if (!writeOutput(out, bundle, error)) return packFailure(error);
  return 0;
}
