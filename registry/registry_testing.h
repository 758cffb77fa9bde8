// Test support for the registry: a session with its buffers, temporary folders, registry files
// and installed files with chosen dates.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/installer_session.h"

namespace registry_testing {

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

// The folder as the program writes paths: a drive prefix and backslashes.
std::string windowsPath(const fs::path& path);

// FAT date word.
uint32_t dateWord(int year, int month, int day);
constexpr uint32_t kSomeDate = (2003 - 1980) * 512 + 5 * 32 + 17;  // 17 May 2003
constexpr uint32_t kOtherDate = (2003 - 1980) * 512 + 5 * 32 + 18;

// Writes a file through the run-time layer and gives it the date (at 03:21).
void writeFile(const fs::path& path, const std::string& content, uint32_t date = kSomeDate);
std::string readFile(const fs::path& path);

// The registry file's bytes for a plain text: the text scrambled, then its checksum.
std::string registryFileBytes(const std::string& text);
// The plain text of a registry file, or nothing when it is missing or fails its checksum.
std::optional<std::string> registryFileText(const fs::path& path);

struct Entry {
  std::string name;
  uint32_t date = kSomeDate;
  uint32_t size = 0;
};
// One registry line: kind, blank, product, blank, quoted folder, blank, entries, "*", CR LF.
std::string recordLine(const std::string& folder, const std::vector<Entry>& entries = {},
                       const std::string& product = "VK2M FREE 1.8C", char kind = 'A');
// The header text of a bundle: each entry's three tokens, each followed by a blank.
std::string entriesText(const std::vector<Entry>& entries);

// A process-wide session with its buffers, reset before each test, and TEMP in a temporary
// folder.
class RegistrySession : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts the registry file in TEMP, then loads and parses it as a fresh start-up does.
  void startWith(const std::string& registryText);
  fs::path registryPath() const { return temp_.path() / "_VK2MFLI.TMP"; }
  std::string registryText() const;

  TempFolder temp_;
  std::string tempDir_;
  std::string programFiles_ = "C:\\Program Files";
  std::vector<uint8_t> text_;
  std::vector<InstallRecord> records_;
  std::vector<FileCheckEntry> fileChecks_;
  std::vector<char> targetFolder_;
};

}  // namespace registry_testing
