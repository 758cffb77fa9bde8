/*
 * Tests the registry file round trip in a temporary folder: a line added with
 * appendInstallationLine, written by saveRegistry and read again by loadRegistry comes back as
 * exactly the kept lines, in order. Each test builds its text from recordLine and places it as a
 * scrambled, checksummed file through the fixture's helpers. When nothing changed, a file the load
 * rejects must give an empty registry and stay on disk as it was. A failed write-back must leave
 * the previous file whole. The limits tested follow from the load's read of at most 1638396 bytes
 * and from the text buffer's size, kRegistryTextSize.
 */
#include "registry/registry_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "registry/inspection.h"
#include "registry/records.h"
#include "registry/registry_state.h"
#include "registry/registry_testing.h"
#include "support/installer_session.h"

namespace {

using namespace registry_testing;

// Adds two things to the session fixture: folders inside its temporary folder, given in the
// Windows form a registry line records, and a way to place raw bytes as the registry file.
class RegistryFile : public RegistrySession {
 protected:
  // A folder that exists, as recorded in a registry line.
  std::string present(const std::string& name) {
    fs::create_directories(temp_.path() / name);
    return windowsPath(temp_.path() / name);
  }
  // The folder is not created, so its record counts as absent and a write-back drops its line.
  std::string absent(const std::string& name) { return windowsPath(temp_.path() / name); }

  // The bytes go to disk as they are, with no scrambling and no checksum added, so the load sees
  // exactly this file.
  void putRawFile(const std::string& bytes) {
    std::ofstream(registryPath(), std::ios::binary) << bytes;
  }
};

TEST_F(RegistryFile, WrittenRegistryLoadsBackToExactlyItsKeptLines) {
  const std::string first = recordLine(present("one"), {{"A.EXE", kSomeDate, 10}});
  const std::string gone = recordLine(absent("gone"), {{"B.EXE", kSomeDate, 20}});
  // The third record has another version text, so after the reload only the new line matches the
  // current version.
  const std::string third = recordLine(present("three"), {}, "VK2M FREE 1.7");
  startWith(first + gone + third);
  ASSERT_EQ(session.recordCount, 3u);

  const std::string newFolder = present("new");
  // The empty middle header adds nothing to the line, as the expected text below shows.
  const char* headers[3] = {"X.EXE 11953 5 ", "", "Y.TXT 11953 7 "};
  ASSERT_TRUE(appendInstallationLine(newFolder.c_str(), headers));
  const std::string added =
      "A VK2M FREE 1.8C \"" + newFolder + "\" X.EXE 11953 5 Y.TXT 11953 7 *\r\n";
  EXPECT_EQ(registryText(), first + gone + third + added);
  EXPECT_EQ(session.recordCount, 4u);
  EXPECT_TRUE(registryState.registryChanged);

  // The absent record's line is dropped, and the write goes through _VK2MFLI.NEW, which the rename
  // consumes.
  ASSERT_EQ(saveRegistry(), 0);
  const std::string kept = first + third + added;
  EXPECT_EQ(registryFileText(registryPath()), kept);
  EXPECT_FALSE(fs::exists(temp_.path() / "_VK2MFLI.NEW"));
  // The text in memory is the kept text, so a second write-back writes the same file.
  EXPECT_EQ(registryText(), kept);
  const std::string written = readFile(registryPath());
  // registryChanged is still set, so this writes again; compaction already moved the records onto
  // the kept text, so it moves nothing and the bytes match.
  ASSERT_EQ(saveRegistry(), 0);
  EXPECT_EQ(readFile(registryPath()), written);

  // The next start sees the kept lines, the new one as the current installation.
  resetRegistryState();
  // With the state reset, parseStopped and the offsets are cleared, and with no records the parse
  // starts from nothing.
  session.recordCount = 0;
  loadRegistry();
  EXPECT_EQ(registryText(), kept);
  parseRegistry();
  EXPECT_EQ(session.recordCount, 3u);
  // Index 2: the gone line was dropped, so the new line is now the third.
  EXPECT_EQ(session.selectedRecord, 2);
  EXPECT_EQ(registryState.versionMatch, 1);
}

TEST_F(RegistryFile, UnacceptableFilesGiveAnEmptyRegistryAndStayUntouched) {
  const std::string line = recordLine(present("one"), {{"A.EXE", kSomeDate, 10}});
  std::string wrongChecksum = registryFileBytes(line);
  // Flipping one bit of the last byte spoils the stored checksum.
  wrongChecksum.back() ^= 1;
  // Longer than the load reads: the checksum is taken from the wrong bytes.
  std::string tooLong = registryFileBytes(std::string(1638396, ' ') + line);
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // nothing: no file
  };
  // Every case ends with registryLength 0: files under 4 bytes are cut short, a 4-byte file leaves
  // no text, and a text whose checksum disagrees is refused.
  const Case cases[] = {
      {"missing", std::nullopt},
      {"empty", std::string()},
      {"3 bytes", std::string("\x0a\0\0", 3)},
      {"4 bytes", std::string("\x0a\0\0\0", 4)},  // the checksum of no text, still empty
      {"4 bytes of a text's checksum", registryFileBytes(line).substr(line.size())},
      {"wrong checksum", wrongChecksum},
      {"too long", tooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(registryPath());
    if (c.bytes) putRawFile(*c.bytes);
    // A nonzero length shows that the load clears it before any early return.
    session.registryLength = 7;
    loadRegistry();
    EXPECT_EQ(session.registryLength, 0u);
    parseRegistry();
    EXPECT_EQ(session.recordCount, 0u);
    // registryChanged stays false, so saveRegistry returns before it opens or deletes anything.
    EXPECT_EQ(saveRegistry(), 0);  // nothing changed: nothing written
    if (c.bytes) {
      EXPECT_EQ(readFile(registryPath()), *c.bytes);
    } else {
      EXPECT_FALSE(fs::exists(registryPath()));
    }
  }
}

TEST_F(RegistryFile, RejectedFileIsReplacedByTheNewLineAlone) {
  std::string bytes = registryFileBytes(recordLine(present("one")));
  // Changing the first scrambled byte changes the text the checksum covers, so the load rejects
  // the file.
  bytes[0] ^= 0x40;
  putRawFile(bytes);
  loadRegistry();
  parseRegistry();
  const char* headers[3] = {"A.EXE 1 2 ", "", ""};
  ASSERT_TRUE(appendInstallationLine("C:\\x", headers));
  // The rejected text is never kept: only the appended line is written, over the old file.
  ASSERT_EQ(saveRegistry(), 0);
  EXPECT_EQ(registryFileText(registryPath()), "A VK2M FREE 1.8C \"C:\\x\" A.EXE 1 2 *\r\n");
}

TEST_F(RegistryFile, StartAndCloseWithNothingChangedLeavesTheFileAsItWas) {
  // Absent records would be pruned by a write-back; there is none.
  putRawFile(registryFileBytes(recordLine(present("here")) + recordLine(absent("gone"))));
  const std::string before = readFile(registryPath());
  loadRegistry();
  parseRegistry();
  // A scan alone does not mark the registry changed, which is why the file below is unchanged.
  scanInstallation(session.selectedRecord);
  EXPECT_EQ(saveRegistry(), 0);
  EXPECT_EQ(readFile(registryPath()), before);
}

TEST_F(RegistryFile, FileIsDeletedWhenNothingIsKept) {
  startWith(recordLine(present("only"), {{"A.EXE", kSomeDate, 3}}) +
            recordLine(absent("gone")));
  scanInstallation(0);
  // Uninstalling the only present record leaves no kept line, so the write-back deletes the file
  // and sets the length to 0.
  EXPECT_EQ(uninstallRecord(0, true), 0);
  EXPECT_EQ(saveRegistry(), 0);
  EXPECT_FALSE(fs::exists(registryPath()));
  EXPECT_EQ(session.registryLength, 0u);
}

TEST_F(RegistryFile, WithoutTempFolderTheCurrentFolderIsReadAndNothingIsWritten) {
  TempFolder work;
  const fs::path previous = fs::current_path();
  fs::current_path(work.path());
  const std::string line = recordLine(present("one"));
  std::ofstream(work.path() / "_VK2MFLI.TMP", std::ios::binary) << registryFileBytes(line);
  // An empty tempDir gives a bare file name, so the load reads the current folder; the write-back
  // needs a nonempty tempDir.
  session.tempDir = "";
  loadRegistry();
  EXPECT_EQ(registryText(), line);

  // With the file removed, an empty folder at the end proves that neither save wrote anything.
  fs::remove(work.path() / "_VK2MFLI.TMP");
  parseRegistry();
  const char* headers[3] = {"A.EXE 1 2 ", "", ""};
  ASSERT_TRUE(appendInstallationLine("C:\\x", headers));
  EXPECT_EQ(saveRegistry(), 0);
  // A null tempDir is also refused before any path is built.
  session.tempDir = nullptr;
  EXPECT_EQ(saveRegistry(), 0);
  fs::current_path(previous);
  EXPECT_TRUE(fs::is_empty(work.path()));
}

TEST_F(RegistryFile, FailedWriteBackLeavesThePreviousFileWhole) {
  // A registry larger than the stream's buffer, so that the write fails half way.
  std::string text;
  const std::string folder = present("big");
  std::vector<Entry> entries;
  // 8 lines of 2000 entries each make more than 200000 bytes.
  for (int i = 0; i < 2000; ++i) entries.push_back({"FILE" + std::to_string(i) + ".TXT", 1, 2});
  for (int i = 0; i < 8; ++i) text += recordLine(folder, entries);
  ASSERT_GT(text.size(), 200000u);

  struct Case {
    const char* what;
    void (*block)(const fs::path& newFile);
  };
  // /dev/full lets the open succeed but makes the writes fail; a directory at the new file's path
  // makes the open itself fail.
  const Case cases[] = {
      {"full disk", [](const fs::path& f) { fs::create_symlink("/dev/full", f); }},
      {"cannot be created", [](const fs::path& f) { fs::create_directory(f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startWith(text);
    const std::string before = readFile(registryPath());
    const fs::path newFile = temp_.path() / "_VK2MFLI.NEW";
    c.block(newFile);
    const char* headers[3] = {"A.EXE 1 2 ", "", ""};
    ASSERT_TRUE(appendInstallationLine("C:\\x", headers));
    // The write-back returns -1 before the rename, so the old registry file is never replaced.
    EXPECT_NE(saveRegistry(), 0);
    EXPECT_EQ(readFile(registryPath()), before);
    // Clears the block so the next case starts without it.
    fs::remove(newFile);
  }
}

TEST_F(RegistryFile, LineIsAppendedWholeOrNotAtAll) {
  const char* headers[3] = {"A.EXE 1 2 ", "B.EXE 3 4 ", ""};
  const std::string line = "A VK2M FREE 1.8C \"C:\\x\" A.EXE 1 2 B.EXE 3 4 *\r\n";
  // The text and its NUL must stay below the buffer's size.
  struct Case {
    uint32_t textBefore;
    bool added;
  };
  // For a line of L bytes, appending needs L + registryLength + 1 < kRegistryTextSize: starting L
  // + 2 short of the size fits, L + 1 short does not, and the whole line is checked, not each
  // piece.
  const Case cases[] = {
      {static_cast<uint32_t>(kRegistryTextSize - line.size() - 2), true},
      {static_cast<uint32_t>(kRegistryTextSize - line.size() - 1), false},
      {static_cast<uint32_t>(kRegistryTextSize - 20), false},  // shorter pieces would still fit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textBefore);
    // Each case starts with no records and an unchanged registry, so a refused append must leave
    // all three as they were.
    session.recordCount = 0;
    session.registryLength = c.textBefore;
    registryState.registryChanged = false;
    EXPECT_EQ(appendInstallationLine("C:\\x", headers), c.added);
    if (c.added) {
      EXPECT_EQ(registryText().substr(c.textBefore), line);
      EXPECT_EQ(session.records[0].lineStart, c.textBefore);
      EXPECT_EQ(session.records[0].lineEnd, c.textBefore + line.size());
      EXPECT_EQ(session.recordCount, 1u);
    } else {
      EXPECT_EQ(session.registryLength, c.textBefore);
      EXPECT_EQ(session.recordCount, 0u);
      EXPECT_FALSE(registryState.registryChanged);
    }
  }
}

TEST_F(RegistryFile, OverlongWriteBackDropsTheOldestLinesFirst) {
  // The memory holds up to 6 bytes more text than the load accepts: a nearly full registry and
  // one more line.
  const std::string folder = present("big");
  const std::string added = "A VK2M FREE 1.8C \"C:\\x\" *\r\n";
  // The loaded text plus the added line is 1638398 bytes, 6 more than the 1638392 the load
  // accepts.
  const size_t loaded = 1638398 - added.size();
  std::vector<Entry> entries;
  for (int i = 0; i < 5000; ++i) entries.push_back({"F" + std::to_string(100000 + i), 11953, 1000});
  std::vector<std::string> lines;
  std::string text;
  // Big lines are added while two more would still fit, leaving room for one padding line.
  while (text.size() + 2 * recordLine(folder, entries).size() < loaded) {
    lines.push_back(recordLine(folder, entries, "VK2M FREE " + std::to_string(lines.size())));
    text += lines.back();
  }
  // A last line with one entry, its name padded, brings the text to exactly `loaded` bytes.
  const size_t padding = loaded - text.size() - recordLine(folder, {{"", 1, 1}}).size();
  lines.push_back(recordLine(folder, {{std::string(padding, 'P'), 1, 1}}));
  text += lines.back();
  ASSERT_EQ(text.size(), loaded);
  startWith(text);
  ASSERT_EQ(session.registryLength, text.size());

  const char* headers[3] = {"", "", ""};
  ASSERT_TRUE(appendInstallationLine("C:\\x", headers));
  ASSERT_EQ(saveRegistry(), 0);

  std::optional<std::string> written = registryFileText(registryPath());
  ASSERT_TRUE(written);
  // Exactly the oldest line went; the rest and the new line stayed in order.
  std::string expected;
  // The cut starts 6 bytes in and moves on to the first line end, so exactly lines[0] goes, whole.
  for (size_t i = 1; i < lines.size(); ++i) expected += lines[i];
  expected += added;
  EXPECT_EQ(*written, expected);
  EXPECT_EQ(registryText(), expected);

  // The trimmed file is within the read limit, so the reload accepts it unchanged.
  resetRegistryState();
  loadRegistry();
  EXPECT_EQ(registryText(), expected);
}

TEST_F(RegistryFile, EarlyParseStopKeepsTheUnparsedText) {
  const std::string first = recordLine(present("one"));
  const std::string damaged = "A VK2M FREE 1.8C \"C:\\no end mark\"\r\n";
  const std::string third = recordLine(absent("three"));
  const std::string tail = "A VK2M FREE 1.8C \"C:\\unterminated";
  startWith(first + damaged + third + tail);
  // The damaged second line stops the parse: no records come from the loaded text and no target
  // folder is chosen.
  EXPECT_EQ(session.recordCount, 0u);
  EXPECT_STREQ(session.targetFolder, "");

  const char* headers[3] = {"A.EXE 1 2 ", "", ""};
  ASSERT_TRUE(appendInstallationLine("C:\\x", headers));
  // Kept: the text before the damaged line, and the text after it up to the unterminated tail,
  // with the new line after that; third stays although its folder is absent, because it belongs to
  // no record.
  ASSERT_EQ(saveRegistry(), 0);
  EXPECT_EQ(registryFileText(registryPath()),
            first + third + "A VK2M FREE 1.8C \"C:\\x\" A.EXE 1 2 *\r\n");
}

}  // namespace
