// The registry at its limits: a full registry file loaded and parsed, written back, and an
// installation of 1000 files scanned.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "registry/inspection.h"
#include "registry/records.h"
#include "registry/registry_file.h"
#include "registry/registry_state.h"
#include "support/block_checksum.h"
#include "support/installer_session.h"
#include "support/memory.h"
#include "support/registry_scrambler.h"

namespace {

namespace fs = std::filesystem;

// Packed as (years since 1980) * 512 + month * 32 + day, so 23 * 512 + 5 * 32 + 17 = 11953 is the
// date every generated file entry carries.
constexpr uint32_t kDate = (2003 - 1980) * 512 + 5 * 32 + 17;

// A scratch folder under the system temp folder, with a random suffix so runs do not collide, plus
// buffers sized to the session limits; the destructor removes the whole folder.
struct Workplace {
  Workplace() {
    std::random_device random;
    root = fs::temp_directory_path() / ("vk2m-registry-bench-" + std::to_string(random()));
    fs::create_directories(root / "inst");
    tempDir = root.string();
    text.assign(kRegistryTextSize, 0);
    records.assign(kRecordSlots, InstallRecord{});
    fileChecks.assign(kFileCheckSlots, FileCheckEntry{});
    targetFolder.assign(kTargetFolderSize, '\0');
  }
  ~Workplace() { fs::remove_all(root); }

  // Clears the session, registry state and working memory, then points the session at this
  // Workplace's buffers. session.tempDir points into tempDir, so the Workplace must outlive every
  // call that uses the session.
  void start() {
    resetInstallerSession();
    resetRegistryState();
    resetWorkingMemory();
    session.tempDir = tempDir.c_str();
    session.programFilesDir = "C:\\Program Files";
    session.registryText = text.data();
    session.records = records.data();
    session.fileChecks = fileChecks.data();
    session.targetFolder = targetFolder.data();
  }

  // 249 lines of the installation in inst, as long as the registry allows.
  void writeFullRegistry(uint32_t entriesPerLine) {
    // Every line names the same installation folder, followed by name, date and 3 for each entry,
    // and ends with "*\r\n".
    std::string line = "A VK2M FREE 1.8C \"" + (root / "inst").string() + "\" ";
    for (uint32_t i = 0; i < entriesPerLine; ++i) {
      line += "FILE" + std::to_string(i) + ".TXT " + std::to_string(kDate) + " 3 ";
    }
    line += "*\r\n";
    std::string plain;
    // Stops at 249 lines or before the text would pass 1638392 bytes. With 400 entries a line is
    // nearly 8000 bytes, so the byte limit ends the loop first.
    for (int i = 0; i < 249 && plain.size() + line.size() <= 1638392; ++i) plain += line;
    std::vector<uint8_t> bytes(plain.begin(), plain.end());
    // The checksum covers the plain text. The text is then scrambled in place, and the checksum is
    // appended low byte first.
    uint32_t checksum = BlockChecksum(bytes.data(), static_cast<uint32_t>(bytes.size()));
    RegistryScrambler(bytes.data(), static_cast<uint32_t>(bytes.size()), kRegistryScramblerSeed);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(checksum >> shift));
    // Written into root, the folder start() hands the session as tempDir.
    std::ofstream(root / kRegistryFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path root;
  std::string tempDir;
  std::vector<uint8_t> text;
  std::vector<InstallRecord> records;
  std::vector<FileCheckEntry> fileChecks;
  std::vector<char> targetFolder;
};

void BM_LoadAndParseFullRegistry(benchmark::State& state) {
  Workplace work;
  work.writeFullRegistry(400);
  for (auto _ : state) {
    // start() runs inside the loop so every iteration loads and parses from the same reset state.
    work.start();
    loadRegistry();
    parseRegistry();
    benchmark::DoNotOptimize(session.recordCount);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(work.root / kRegistryFileName)));
}
BENCHMARK(BM_LoadAndParseFullRegistry)->Unit(benchmark::kMillisecond);

void BM_WriteBackFullRegistry(benchmark::State& state) {
  Workplace work;
  work.writeFullRegistry(400);
  work.start();
  loadRegistry();
  parseRegistry();
  // Set once outside the loop; every timed saveRegistry call sees it set.
  registryState.registryChanged = true;
  for (auto _ : state) benchmark::DoNotOptimize(saveRegistry());
  // registryLength is the length the parse left in the session.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * session.registryLength);
}
BENCHMARK(BM_WriteBackFullRegistry)->Unit(benchmark::kMillisecond);

void BM_ScanThousandFiles(benchmark::State& state) {
  Workplace work;
  work.writeFullRegistry(1000);
  // One small file on disk for each of the 1000 entries, so the scan finds every file it checks.
  for (int i = 0; i < 1000; ++i) {
    std::ofstream(work.root / "inst" / ("FILE" + std::to_string(i) + ".TXT")) << "abc";
  }
  work.start();
  loadRegistry();
  parseRegistry();
  for (auto _ : state) {
    // Reset to -1 before each scan so every iteration starts from the same scan position.
    registryState.lastScannedRecord = -1;
    scanInstallation(0);
    benchmark::DoNotOptimize(registryState.modifiedCount);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_ScanThousandFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
