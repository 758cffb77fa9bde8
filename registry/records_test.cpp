/*
 * Tests parsing of the registry text and folder matching, against folders made under a temporary
 * directory. present creates the folder so the parse keeps the record's line, and absent only
 * names the folder. Each text goes through startWith, and the checks read the records,
 * registryState and targetFolder it leaves.
 */
#include "registry/records.h"

#include <gtest/gtest.h>

#include "registry/registry_state.h"
#include "registry/registry_testing.h"
#include "support/installer_session.h"

namespace {

using namespace registry_testing;

class Records : public RegistrySession {
 protected:
  std::string present(const std::string& name) {
    fs::create_directories(temp_.path() / name);
    return windowsPath(temp_.path() / name);
  }
  std::string absent(const std::string& name) { return windowsPath(temp_.path() / name); }
};

TEST_F(Records, NoPresentRecordGivesTheDefaultFolderAndDropsTheText) {
  // An empty text and a text of only absent records both leave no record and a zero
  // registryLength.
  for (const std::string& text : {std::string(), recordLine(absent("a")) + recordLine(absent("b"))}) {
    SCOPED_TRACE(text);
    startWith(text);
    EXPECT_EQ(session.recordCount, 0u);
    EXPECT_EQ(session.registryLength, 0u);
    EXPECT_EQ(registryState.versionMatch, 0);
    EXPECT_EQ(session.selectedFolder, nullptr);
    EXPECT_STREQ(session.targetFolder, "C:\\Program Files\\tvlo\\VK2M");
  }
  // A Program Files folder too long to take the default name; this parse sees length 0, since the
  // earlier parse zeroed registryLength, and leaves targetFolder empty.
  programFiles_ = "C:\\" + std::string(240, 'p');  // no room for the default folder
  session.programFilesDir = programFiles_.c_str();
  parseRegistry();
  EXPECT_STREQ(session.targetFolder, "");
}

TEST_F(Records, CurrentRecordIsTheLastPresentOfThisProductElseTheLastPresent) {
  const std::string same = "VK2M FREE 1.8C";
  struct Line {
    std::string product;
    bool isPresent;
  };
  struct Case {
    const char* what;
    std::vector<Line> lines;
    int32_t current;
    int versionMatch;
  };
  // The chosen record is the last present one whose product text is same followed by a blank,
  // which also sets versionMatch 1; failing that, it is the last present record. 1.8CX lacks the
  // blank, and an absent match does not count.
  const Case cases[] = {
      {"later of two same versions, another product after them",
       {{same, true}, {same, true}, {"VK2M FREE 1.7", true}}, 1, 1},
      {"only other products", {{"VK2M FREE 1.7", true}, {"OTHER", true}, {"X", false}}, 1, 0},
      {"product text continuing without a blank", {{"VK2M FREE 1.8CX", true}, {"Y", true}}, 1, 0},
      {"same version but absent", {{"Y", true}, {same, false}}, 0, 0},
      {"same version before others", {{same, true}, {"Y", true}}, 0, 1},
  };
  int caseNumber = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++caseNumber;
    resetRegistryState();
    std::string text;
    std::vector<std::string> folders;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      // A case-number prefix gives every case folders of its own.
      std::string name = std::to_string(caseNumber) + "-" + std::to_string(i);
      folders.push_back(c.lines[i].isPresent ? present(name) : absent(name));
      text += recordLine(folders.back(), {{"A.EXE", kSomeDate, 1}}, c.lines[i].product);
    }
    startWith(text);
    EXPECT_EQ(session.recordCount, c.lines.size());
    EXPECT_EQ(session.selectedRecord, c.current);
    EXPECT_EQ(registryState.versionMatch, c.versionMatch);
    EXPECT_STREQ(session.selectedFolder, folders[c.current].c_str());
    EXPECT_STREQ(session.targetFolder, folders[c.current].c_str());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(session.records[i].lineEnd != 0, c.lines[i].isPresent) << i;
    }
  }
}

TEST_F(Records, RecordFieldsComeFromTheLine) {
  const std::string folder = present("f");
  const std::string line = recordLine(folder, {{"A.EXE", kSomeDate, 1}});
  startWith(line + line);
  const InstallRecord& second = session.records[1];
  EXPECT_STREQ(second.folder, folder.c_str());
  EXPECT_EQ(std::string(second.product), "VK2M FREE 1.8C \"" + folder + "\"");
  EXPECT_EQ(second.lineStart, line.size());
  // lineEnd is one past the line feed, here the end of the second line.
  EXPECT_EQ(second.lineEnd, 2 * line.size());
  // entriesStart lies two bytes past the closing quote, at the first entry's name.
  EXPECT_EQ(registryText().substr(second.entriesStart, 5), "A.EXE");
}

TEST_F(Records, ShortLinesJoinTheNextRecord) {
  const std::string folder = present("f");
  const std::string line = recordLine(folder);
  // Short lines count together: up to 30 bytes before a line feed join the next line.
  for (const std::string& shortLines : {std::string("xy\r\n"), std::string(29, 'x') + "\r\n",
                                        "x\r\n" + std::string(26, 'x') + "\r\n"}) {
    SCOPED_TRACE(shortLines);
    startWith(shortLines + line);
    ASSERT_EQ(session.recordCount, 1u);
    EXPECT_EQ(session.records[0].lineStart, 0u);
    EXPECT_EQ(session.registryText[session.records[0].lineStart], 'x');  // the kind letter
    EXPECT_STREQ(session.records[0].folder, folder.c_str());
    EXPECT_EQ(registryState.versionMatch, 0);  // its product text starts in the short lines
  }
  // One byte more and it is a record line of its own, and a damaged one.
  startWith(std::string(30, 'x') + "\r\n" + line);
  EXPECT_EQ(session.recordCount, 0u);
  EXPECT_TRUE(registryState.parseStopped);
}

TEST_F(Records, DamagedLineStopsTheParseWithNoRecords) {
  const std::string good = recordLine(present("good"));
  const std::string pad(30, ' ');
  // The first two lack a closing quote; in the last two the line feed sits at q2 + 2 and q2 + 3.
  const std::string damaged[] = {
      "A VK2M FREE 1.8C no quote at all" + pad + "\r\n",
      "A VK2M FREE 1.8C \"C:\\one quote only" + pad + "\r\n",
      "A VK2M FREE 1.8C \"C:\\" + pad + "\"\r\n",   // no room after the closing quote
      "A VK2M FREE 1.8C \"C:\\" + pad + "\" \r\n",  // q2 + 3 is the line feed
  };
  for (const std::string& line : damaged) {
    SCOPED_TRACE(line);
    resetRegistryState();
    // Emptied first to show that a stopped parse never sets it.
    session.targetFolder[0] = '\0';
    const std::string text = good + line + good;
    startWith(text);
    EXPECT_EQ(session.recordCount, 0u);
    EXPECT_EQ(registryState.versionMatch, 0);
    EXPECT_STREQ(session.targetFolder, "");
    EXPECT_EQ(session.registryLength, text.size());
    EXPECT_TRUE(registryState.parseStopped);
  }
  // The shortest sound line: a blank and the end mark after the closing quote.
  startWith(good + "A VK2M FREE 1.8C \"" + absent(pad) + "\" *\r\n" + good);
  // The absent middle record still counts toward recordCount.
  EXPECT_EQ(session.recordCount, 3u);
}

TEST_F(Records, AtMost249RecordsAreParsed) {
  std::string text;
  const std::string folder = present("f");
  for (int i = 0; i < 260; ++i) {
    text += recordLine(folder, {{"A" + std::to_string(i), kSomeDate, 1}});
  }
  startWith(text);
  // The parse stops at 249 records, and the last of them is the current one.
  EXPECT_EQ(session.recordCount, 249u);
  EXPECT_EQ(session.selectedRecord, 248);
  EXPECT_EQ(session.registryLength, text.size());  // the rest belongs to no record
}

TEST_F(Records, OverlongRecordedFolderIsNotSuggested) {
  fs::path deep = temp_.path();
  while (deep.string().size() < 300) deep /= std::string(40, 'd');
  fs::create_directories(deep);
  startWith(recordLine(windowsPath(deep)));
  ASSERT_EQ(session.recordCount, 1u);
  EXPECT_STREQ(session.selectedFolder, windowsPath(deep).c_str());
  // The folder is selected, but targetFolder stays empty because the path does not fit.
  EXPECT_STREQ(session.targetFolder, "");
}

TEST_F(Records, FolderMatchingIgnoresTheCaseOfAToZOnly) {
  fs::create_directories(temp_.path() / "Tools" / "Demo");
  fs::create_directories(temp_.path() / "TOOLS" / "demo");
  fs::create_directories(temp_.path() / "tools" / "DEMO");  // the file system tells case apart
  fs::create_directories(temp_.path() / "\xE5");
  fs::create_directories(temp_.path() / "\xC5");
  const std::string root = windowsPath(temp_.path());
  // Record 0 is absent when parsed; creating its folder later does not bring it back, because its
  // lineEnd stays 0.
  startWith(recordLine(absent("Later")) + recordLine(root + "\\TOOLS\\demo") +
            recordLine(root + "\\\xC5"));
  fs::create_directories(temp_.path() / "Later");  // created again while the program runs
  struct Case {
    std::string target;
    int32_t matched;  // -1: none
  };
  std::string slashed = root + "/TOOLS/demo";
  // Bytes outside a to z and slash against backslash must match exactly, and targets that do not
  // exist return 0 before any comparison.
  const Case cases[] = {
      {root + "\\Tools\\Demo", 1},
      {root + "\\tools\\DEMO", 1},
      {root + "\\\xC5", 2},
      {root + "\\\xE5", -1},  // letters outside a to z must agree
      {slashed, -1},
      {root + "\\Later", -1},  // absent records are never matched
      {root + "\\TOOLS\\demo\\nowhere", -1},
      {root + "\\TOOLS\\dem", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    std::snprintf(session.targetFolder, kTargetFolderSize, "%s", c.target.c_str());
    // Reset so that a failed match shows as -1.
    registryState.matchedRecord = -1;
    EXPECT_EQ(matchTargetFolder(), c.matched >= 0 ? 1 : 0);
    EXPECT_EQ(registryState.matchedRecord, c.matched);
  }
}

}  // namespace
