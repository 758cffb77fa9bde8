// Test support for extraction and the installation run: a session with its buffers in a
// temporary folder (the working folder too, where the decoder leaves its trace files), bundles
// and archive records made on the spot, and reading installed files back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "payload/payload_archives.h"
#include "support/installer_session.h"

namespace payload_testing {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The path as the program writes it: a drive prefix and backslashes.
std::string windowsPath(const fs::path& path);

uint32_t dateWord(int year, int month, int day);
constexpr uint32_t kJanuary23 = (2024 - 1980) * 512 + 1 * 32 + 23;  // 22583

struct BundleEntry {
  std::string name;
  uint32_t date = kJanuary23;
  std::string data;
};
// A well-formed bundle: "name date size " for each entry, '<', then the data in order.
std::string bundleOf(const std::vector<BundleEntry>& entries);
// The record of a stream: 0x00, its BlockChecksum least significant byte first, the stream.
std::vector<uint8_t> recordOf(const std::vector<uint8_t>& stream);
// A stream that decodes to bytes.
std::vector<uint8_t> streamOf(const std::string& bytes);

std::string readFile(const fs::path& path);
// The last-write date and time of a file as MS-DOS words, read through the run-time library.
struct DosStamp {
  uint16_t date = 0;
  uint16_t time = 0;
};
DosStamp stampOf(const fs::path& path);
constexpr uint16_t kHourMinuteMask = 0xFFE0;
constexpr uint16_t k0321 = (3 << 11) | (21 << 5);

// A process-wide session with its buffers, reset before each test; TEMP and the working folder
// in a temporary folder, the target folder inside it. The built-in archives are put back after
// each test.
class PayloadSession : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts records made from these bundles into the archive table.
  void useBundles(const std::vector<std::string>& bundles);
  // Puts these records (streams of the given lengths after their 5-byte prefix) in.
  void useRecords(std::vector<std::vector<uint8_t>> records);
  // targetFolder = text.
  void setTargetFolder(const std::string& text);
  std::string targetFolder() const { return session.targetFolder; }
  // The target folder's files by name (folders left out).
  std::vector<std::string> filesInTarget() const;

  TempFolder temp_;
  fs::path target_;  // temp_/install, not created
  std::string tempDir_;

 private:
  fs::path previousWorkingFolder_;
  std::vector<uint8_t> registryText_;
  std::vector<InstallRecord> records_;
  std::vector<FileCheckEntry> fileChecks_;
  std::vector<char> targetFolder_;
  std::vector<std::vector<uint8_t>> recordStorage_;
};

}  // namespace payload_testing
