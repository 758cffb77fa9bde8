/*
 * Checks the archives built into the installer. Their records verify and their stream lengths add
 * up to payloadSizeKb. A single changed byte is refused with score 7 before any folder is made. A
 * full installation writes exactly the files named by the three product lists, with their dates, a
 * 03:21 stamp, the folder written into the compiler executable and a registry line listing them.
 * listedFiles reads the first list from the source tree and the other two from the build tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "payload/folder_marker.h"
#include "payload/installation_run.h"
#include "payload/payload_archives.h"
#include "payload/payload_testing.h"
#include "payload/run_state.h"

namespace {

using namespace payload_testing;

// The source and build trees of this build (compile definitions of the test).
fs::path sourceFolder() { return VK2M_TEST_SOURCE_DIR; }
fs::path buildFolder() { return VK2M_TEST_BINARY_DIR; }

// Copies of the built-in records, to damage.
std::vector<std::vector<uint8_t>> builtInRecordCopies() {
  // Each record is its prefix followed by its stream, so a copy spans kRecordPrefixSize +
  // streamLength bytes.
  std::vector<std::vector<uint8_t>> copies;
  for (const PayloadArchive& archive : archiveTable.archives) {
    copies.emplace_back(archive.record, archive.record + kRecordPrefixSize + archive.streamLength);
  }
  return copies;
}

struct ListedFile {
  std::string name;
  uint32_t date;
  fs::path source;
};

// The files of archive k as its list names them: "NAME DATE PATH", date as YYYY-MM-DD or a word.
std::vector<ListedFile> listedFiles(uint32_t k) {
  const fs::path lists[] = {sourceFolder() / "product" / "manifest0.txt", buildFolder() / "product" / "devices.list",
                            buildFolder() / "product" / "manifest2.txt"};
  std::vector<ListedFile> files;
  std::ifstream in(lists[k]);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, date, path;
    fields >> name >> date >> path;
    // A date with no '-' is taken as the stored number itself. Otherwise fixed positions are read,
    // so a YYYY-MM-DD token passes year, month and day to dateWord.
    uint32_t word = date.find('-') == std::string::npos
                        ? static_cast<uint32_t>(std::stoul(date))
                        : dateWord(std::stoi(date.substr(0, 4)), std::stoi(date.substr(5, 2)), std::stoi(date.substr(8, 2)));
    // Relative paths are resolved against the folder of the list itself.
    fs::path source = fs::path(path).is_absolute() ? fs::path(path) : lists[k].parent_path() / path;
    files.push_back(ListedFile{name, word, source});
  }
  return files;
}

class BuiltInArchives : public PayloadSession {};

TEST_F(BuiltInArchives, VerifyAndGiveTheirSizeInKilobytes) {
  EXPECT_EQ(verifyArchives(), 0);
  uint32_t total = 0;
  for (const PayloadArchive& archive : archiveTable.archives) total += archive.streamLength;
  // Integer division truncates, so 3000 stream bytes would give 2.
  EXPECT_EQ(payloadSizeKb, total / 1024);
}

TEST_F(BuiltInArchives, AnyChangedByteOfARecordGivesSevenBeforeTheDiskIsTouched) {
  struct Damage {
    const char* what;
    void (*apply)(std::vector<uint8_t>& record);
  };
  const std::vector<Damage> damages = {
      {"zero byte made 0x01", [](std::vector<uint8_t>& r) { r[0] = 0x01; }},
      {"first checksum byte", [](std::vector<uint8_t>& r) { r[1] ^= 0x01; }},
      {"checksum in the opposite byte order", [](std::vector<uint8_t>& r) { std::reverse(r.begin() + 1, r.begin() + 5); }},
      {"first stream byte", [](std::vector<uint8_t>& r) { r[kRecordPrefixSize] ^= 0x80; }},
      {"last stream byte", [](std::vector<uint8_t>& r) { r.back() ^= 0x01; }},
  };
  // The folder lies below target_, so if target_ is still absent, nothing was created.
  setTargetFolder(windowsPath(target_ / "NEW"));
  const std::vector<std::vector<uint8_t>> intact = builtInRecordCopies();
  for (uint32_t k = 0; k < kArchiveCount; ++k) {
    for (const Damage& damage : damages) {
      SCOPED_TRACE(std::string(damage.what) + " of archive " + std::to_string(k));
      // Each round starts from a fresh copy, so only one damage is present at a time.
      std::vector<std::vector<uint8_t>> records = intact;
      damage.apply(records[k]);
      useRecords(records);
      EXPECT_EQ(prepareInstallation(), 7);
      EXPECT_FALSE(fs::exists(target_));
    }
  }
  // The intact records must verify again, which shows that no damage was left behind.
  useRecords(intact);
  EXPECT_EQ(verifyArchives(), 0);
}

TEST_F(BuiltInArchives, ExtractIntoAnEmptyFolderAsTheProductFilesWithTheirDatesAt0321) {
  ASSERT_EQ(prepareInstallation(), 0);
  ASSERT_EQ(runInstallation(), 0);
  // Each of the three archives adds 10 for a complete extraction: 3 × 10 = 30.
  EXPECT_EQ(runState.installResult, 30);

  uint32_t files = 0;
  uint64_t bytes = 0;
  std::string header;
  for (uint32_t k = 0; k < kArchiveCount; ++k) {
    for (const ListedFile& listed : listedFiles(k)) {
      SCOPED_TRACE(listed.name);
      std::string expected = readFile(listed.source);
      ASSERT_FALSE(expected.empty());
      if (listed.name == "VK2M.EXE") {
        // The same bytes but the folder and a NUL at the marker.
        size_t marker = expected.find(kFolderMarker);
        ASSERT_NE(marker, std::string::npos);
        // The folder and one NUL overwrite the start of the field; the bytes after them keep their
        // original contents.
        expected.replace(marker, targetFolder().size() + 1, targetFolder() + '\0');
      }
      EXPECT_TRUE(readFile(target_ / listed.name) == expected);
      DosStamp stamp = stampOf(target_ / listed.name);
      EXPECT_EQ(stamp.date, listed.date);
      // Only hour and minute are fixed; the low bits come from the time the file system reported.
      EXPECT_EQ(stamp.time & kHourMinuteMask, k0321);
      // Each file adds "name date size ", the same form as a bundle header, which is kept for the
      // registry line.
      header += listed.name + " " + std::to_string(listed.date) + " " + std::to_string(expected.size()) + " ";
      ++files;
      bytes += expected.size();
    }
  }
  EXPECT_EQ(filesInTarget().size(), files);
  EXPECT_EQ(runState.filesWritten, files);
  EXPECT_EQ(runState.bytesWritten, bytes);
  // The registry line lists every file in archive order.
  std::string line(reinterpret_cast<const char*>(session.registryText), session.registryLength);
  EXPECT_EQ(line, "A VK2M FREE 1.8C \"" + targetFolder() + "\" " + header + "*\r\n");
}

TEST_F(BuiltInArchives, InstallACompilerThatPrintsTheFolderItWasInstalledInto) {
  ASSERT_EQ(prepareInstallation(), 0);
  ASSERT_EQ(runInstallation(), 0);
  fs::path compiler = target_ / "VK2M.EXE";
  // The extracted file is given the owner execute bit so the shell can run it.
  fs::permissions(compiler, fs::perms::owner_exec, fs::perm_options::add);
  fs::path output = temp_.path() / "output.txt";
  // Single quotes keep paths with spaces whole in a POSIX shell.
  std::string command = "'" + compiler.string() + "' -v > '" + output.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(readFile(output), "VK2M FREE 1.8C - C compiler for the OM8 microcontrollers\nHeaders: " +
                                  targetFolder() + "\n");
}

TEST(ProductFiles, EveryFileOfTheFirstArchiveIsListedOnceUnderItsOwnPlainName) {
  std::map<std::string, int> listed;
  for (const ListedFile& file : listedFiles(0)) {
    ++listed[file.name];
    EXPECT_EQ(file.source.filename().string(), file.name);
    EXPECT_LE(file.name.size(), 12u);
    EXPECT_EQ(file.name, [&] { std::string up = file.name; for (char& c : up) c = static_cast<char>(std::toupper(c)); return up; }());
  }
  size_t present = 0;
  // Every file in archive0 must be listed exactly once; listed[] also inserts a zero for an
  // unlisted file, and the check then reports it.
  for (const auto& entry : fs::directory_iterator(sourceFolder() / "product" / "archive0")) {
    EXPECT_EQ(listed[entry.path().filename().string()], 1) << entry.path();
    ++present;
  }
  // Equal counts mean that no listed name is missing from the folder.
  EXPECT_EQ(present, listed.size());
}

}  // namespace
