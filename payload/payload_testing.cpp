/*
 * Builds the test session for the extraction tests. SetUp resets each installer state and points
 * the session's buffers, TEMP and target folder at vectors and a temporary folder that the fixture
 * owns. useBundles compresses bundle text into records and puts them in the archive table.
 * TearDown restores the working folder and the built-in archives. Helpers build bundles, streams
 * and checksummed records, and read files and their DOS stamps back.
 */
#include "payload/payload_testing.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "codec/decode_stream.h"
#include "payload/run_state.h"
#include "platform/rtl.h"
#include "registry/registry_state.h"
#include "support/block_checksum.h"
#include "support/memory.h"
#include "tools/greedy/greedy_compressor.h"

namespace payload_testing {

TempFolder::TempFolder() {
  std::random_device random;
  for (;;) {
    // Random names are tried until create_directory reports a new folder, so an existing folder is
    // not taken over.
    path_ = fs::temp_directory_path() / ("vk2m-payload-" + std::to_string(random()));
    if (fs::create_directory(path_)) break;
  }
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string windowsPath(const fs::path& path) {
  // A POSIX path such as /tmp/x becomes C:\tmp\x.
  std::string text = "C:" + path.string();
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

uint32_t dateWord(int year, int month, int day) {
  // The MS-DOS date word: years since 1980 in bits 9 and up, the month in bits 5 to 8, the day in
  // bits 0 to 4; 2024-01-23 gives 44*512 + 32 + 23 = 22583.
  return static_cast<uint32_t>((year - 1980) * 512 + month * 32 + day);
}

std::string bundleOf(const std::vector<BundleEntry>& entries) {
  std::string header;
  std::string data;
  for (const BundleEntry& entry : entries) {
    header += entry.name + " " + std::to_string(entry.date) + " " + std::to_string(entry.data.size()) + " ";
    data += entry.data;
  }
  return header + "<" + data;
}

std::vector<uint8_t> streamOf(const std::string& bytes) {
  return greedyCompress(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
}

std::vector<uint8_t> recordOf(const std::vector<uint8_t>& stream) {
  uint32_t checksum = BlockChecksum(stream.data(), static_cast<uint32_t>(stream.size()));
  std::vector<uint8_t> record = {0x00};
  // The checksum is written least significant byte first, the order that verifyArchives compares.
  for (int shift = 0; shift < 32; shift += 8) record.push_back(static_cast<uint8_t>(checksum >> shift));
  record.insert(record.end(), stream.begin(), stream.end());
  return record;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

DosStamp stampOf(const fs::path& path) {
  DosStamp stamp;
  rtl::File* file = rtl::fileOpen(path.c_str(), "rb");
  // A missing file fails the test and returns the all-zero stamp instead of reading through a null
  // handle.
  EXPECT_NE(file, nullptr) << path;
  if (!file) return stamp;
  EXPECT_TRUE(rtl::fileGetDosDateTime(file, &stamp.date, &stamp.time));
  rtl::fileClose(file);
  return stamp;
}

void PayloadSession::SetUp() {
  resetInstallerSession();
  resetRegistryState();
  resetWorkingMemory();
  resetRunState();
  resetDecoderState();
  // Each buffer that the session points into is a fixture-owned vector at the session's fixed
  // capacity, zero-filled so that text buffers start NUL-terminated.
  registryText_.assign(kRegistryTextSize, 0);
  records_.assign(kRecordSlots, InstallRecord{});
  fileChecks_.assign(kFileCheckSlots, FileCheckEntry{});
  targetFolder_.assign(kTargetFolderSize, '\0');
  tempDir_ = windowsPath(temp_.path());
  session.tempDir = tempDir_.c_str();
  session.programFilesDir = "C:\\Program Files";
  session.registryText = registryText_.data();
  session.records = records_.data();
  session.fileChecks = fileChecks_.data();
  session.targetFolder = targetFolder_.data();
  target_ = temp_.path() / "install";
  setTargetFolder(windowsPath(target_));
  // The decoder leaves its trace files in the working folder.
  previousWorkingFolder_ = fs::current_path();
  fs::current_path(temp_.path());
}

void PayloadSession::TearDown() {
  fs::current_path(previousWorkingFolder_);
  // Records from useRecords live in recordStorage_, which goes away with the fixture, so the table
  // is pointed back at the built-in records first.
  useBuiltInArchives();
  resetInstallerSession();
  resetRegistryState();
  resetRunState();
}

void PayloadSession::useBundles(const std::vector<std::string>& bundles) {
  std::vector<std::vector<uint8_t>> records;
  for (const std::string& bundle : bundles) records.push_back(recordOf(streamOf(bundle)));
  useRecords(std::move(records));
}

void PayloadSession::useRecords(std::vector<std::vector<uint8_t>> records) {
  ASSERT_EQ(records.size(), kArchiveCount);
  recordStorage_ = std::move(records);
  for (uint32_t k = 0; k < kArchiveCount; ++k) {
    archiveTable.archives[k].record = recordStorage_[k].data();
    // The table keeps pointers into recordStorage_, so these records must stay there until the
    // next useRecords or TearDown.
    archiveTable.archives[k].streamLength = static_cast<uint32_t>(recordStorage_[k].size() - kRecordPrefixSize);
  }
}

void PayloadSession::setTargetFolder(const std::string& text) {
  ASSERT_LT(text.size(), kTargetFolderSize);
  // Clearing the whole buffer first keeps the text NUL-terminated when a shorter text replaces a
  // longer one.
  std::fill(targetFolder_.begin(), targetFolder_.end(), '\0');
  std::copy(text.begin(), text.end(), targetFolder_.begin());
}

std::vector<std::string> PayloadSession::filesInTarget() const {
  std::vector<std::string> names;
  if (!fs::is_directory(target_)) return names;
  for (const auto& entry : fs::directory_iterator(target_)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  // Sorted so that tests can compare against a fixed list whatever the directory order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace payload_testing
