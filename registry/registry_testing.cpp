/*
 * Provides the fixtures shared by the registry tests. TempFolder creates a temporary folder and
 * removes it again. Further helpers write files with a chosen FAT date and convert between plain
 * registry text and the file form, which is the scrambled text followed by its checksum.
 * RegistrySession resets the process-wide session, working memory and registry state before each
 * test, then points the session's fields into buffers it owns, so those members must outlive every
 * use of the session. startWith writes a registry file, then loads and parses it, so tests call it
 * only after SetUp.
 */
#include "registry/registry_testing.h"

#include <fstream>
#include <iterator>
#include <random>

#include "platform/rtl.h"
#include "registry/records.h"
#include "registry/registry_file.h"
#include "registry/registry_state.h"
#include "support/block_checksum.h"
#include "support/memory.h"
#include "support/registry_scrambler.h"

namespace registry_testing {

TempFolder::TempFolder() {
  std::random_device random;
  // Tries new random names until create_directory reports that it made the folder, so a folder
  // that already exists is never taken over.
  for (;;) {
    path_ = fs::temp_directory_path() / ("vk2m-registry-" + std::to_string(random()));
    if (fs::create_directory(path_)) break;
  }
}

TempFolder::~TempFolder() {
  // The error_code overload keeps the destructor from throwing when the removal fails.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string windowsPath(const fs::path& path) {
  // The prefix goes before the whole path text, so "/tmp/x" becomes "C:\tmp\x".
  std::string text = "C:" + path.string();
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

uint32_t dateWord(int year, int month, int day) {
  // Years since 1980 go from bit 9 up, the month in bits 5 to 8 and the day in bits 0 to 4, so 17
  // May 2003 gives 23*512 + 5*32 + 17 = 11953.
  return static_cast<uint32_t>((year - 1980) * 512 + month * 32 + day);
}

void writeFile(const fs::path& path, const std::string& content, uint32_t date) {
  rtl::File* file = rtl::fileOpen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  ASSERT_EQ(rtl::fileWrite(content.data(), content.size(), file), content.size());
  // The time word is 03:21:00 in FAT form (hours from bit 11, minutes from bit 5, seconds/2
  // below). Only the low 16 bits of date are kept.
  ASSERT_TRUE(rtl::fileSetDosDateTime(file, static_cast<uint16_t>(date), (3 << 11) | (21 << 5)));
  ASSERT_EQ(rtl::fileClose(file), 0);
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string registryFileBytes(const std::string& text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  // The checksum covers the plain text before scrambling. Its four bytes are appended low byte
  // first and are never scrambled.
  uint32_t checksum = BlockChecksum(bytes.data(), static_cast<uint32_t>(bytes.size()));
  RegistryScrambler(bytes.data(), static_cast<uint32_t>(bytes.size()), kRegistryScramblerSeed);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(checksum >> shift));
  return std::string(bytes.begin(), bytes.end());
}

std::optional<std::string> registryFileText(const fs::path& path) {
  if (!fs::exists(path)) return std::nullopt;
  std::string bytes = readFile(path);
  // A file shorter than four bytes cannot even hold the checksum.
  if (bytes.size() < 4) return std::nullopt;
  std::vector<uint8_t> text(bytes.begin(), bytes.end() - 4);
  // Scrambling again restores the plain text, because the scrambler is its own inverse.
  RegistryScrambler(text.data(), static_cast<uint32_t>(text.size()), kRegistryScramblerSeed);
  uint32_t stored = 0;
  for (int i = 0; i < 4; ++i) {
    stored |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[bytes.size() - 4 + i])) << (8 * i);
  }
  // Compares against the plain text, in the same order as registryFileBytes.
  if (BlockChecksum(text.data(), static_cast<uint32_t>(text.size())) != stored) return std::nullopt;
  return std::string(text.begin(), text.end());
}

std::string entriesText(const std::vector<Entry>& entries) {
  std::string text;
  for (const Entry& e : entries) {
    // For example, {"A.TXT", 11953, 5} gives "A.TXT 11953 5 ", with a trailing blank.
    text += e.name + " " + std::to_string(e.date) + " " + std::to_string(e.size) + " ";
  }
  return text;
}

std::string recordLine(const std::string& folder, const std::vector<Entry>& entries,
                       const std::string& product, char kind) {
  // Folder "C:\X", product "P", kind 'A' and the entry above give A P "C:\X" A.TXT 11953 5 * and
  // CR LF.
  return std::string(1, kind) + " " + product + " \"" + folder + "\" " + entriesText(entries) +
         "*\r\n";
}

void RegistrySession::SetUp() {
  resetInstallerSession();
  resetRegistryState();
  resetWorkingMemory();
  // The buffers are zero-filled to the session's declared capacities, so no text from an earlier
  // test survives.
  text_.assign(kRegistryTextSize, 0);
  records_.assign(kRecordSlots, InstallRecord{});
  fileChecks_.assign(kFileCheckSlots, FileCheckEntry{});
  targetFolder_.assign(kTargetFolderSize, '\0');
  // Kept as a member because session.tempDir points into it.
  tempDir_ = windowsPath(temp_.path());
  session.programFilesDir = programFiles_.c_str();
  session.tempDir = tempDir_.c_str();
  session.registryText = text_.data();
  session.records = records_.data();
  session.fileChecks = fileChecks_.data();
  session.targetFolder = targetFolder_.data();
}

void RegistrySession::TearDown() {
  resetInstallerSession();
  resetRegistryState();
}

void RegistrySession::startWith(const std::string& text) {
  // The temporary ofstream closes at the end of the statement, so the file is complete before
  // loadRegistry reads it.
  std::ofstream(registryPath(), std::ios::binary) << registryFileBytes(text);
  resetRegistryState();
  loadRegistry();
  parseRegistry();
}

std::string RegistrySession::registryText() const {
  // The length comes from registryLength, not from a NUL, so embedded NULs are kept.
  return std::string(reinterpret_cast<const char*>(session.registryText), session.registryLength);
}

}  // namespace registry_testing
