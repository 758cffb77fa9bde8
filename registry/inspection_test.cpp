/*
 * Tests scanning, the inspection and detail views, and uninstalling, all on real folders under a
 * temporary directory. Each test writes installations with install, passes their registry lines to
 * startWith, and then drives scanInstallation through open or select. open rescans only when
 * another record was scanned last, while select sets selectedRecord before scanning. Several tests
 * therefore select another record and come back to force a fresh scan after changing the disk.
 */
#include "registry/inspection.h"

#include <gtest/gtest.h>

#include "registry/records.h"
#include "registry/registry_state.h"
#include "registry/registry_testing.h"
#include "support/installer_session.h"

namespace {

using namespace registry_testing;

class Inspection : public RegistrySession {
 protected:
  // A folder holding the named files, each with a 3-byte content and kSomeDate, and the
  // registry line that records them.
  std::string install(const std::string& folderName, const std::vector<std::string>& names,
                      char kind = 'A') {
    const fs::path folder = temp_.path() / folderName;
    fs::create_directories(folder);
    std::vector<Entry> entries;
    for (const std::string& name : names) {
      writeFile(folder / name, "abc");
      entries.push_back({name, kSomeDate, 3});
    }
    // The kind letter leads the line; the default 'A' is scanned, while a letter above it such as
    // 'B' is not.
    return recordLine(windowsPath(folder), entries, "VK2M FREE 1.8C", kind);
  }
  fs::path folder(const std::string& name) const { return temp_.path() / name; }

  // What the inspection page shows after opening it on the selected record.
  InspectionView open() {
    // A no-op scan when this record was scanned last, so results taken before a disk change stand.
    scanInstallation(session.selectedRecord);
    return inspectionView();
  }
  void select(int32_t record) {
    // inspectionView takes the arrows and removalFailed from selectedRecord, so it is set before
    // scanning.
    session.selectedRecord = record;
    scanInstallation(record);
  }
};

TEST_F(Inspection, StatusOfEachFileByDateAndSize) {
  struct Case {
    const char* what;
    void (*change)(const fs::path& file);
    uint32_t status;
  };
  // B.TXT is the second entry, and A.EXE stays untouched as a control. Content is never compared,
  // so "xyz" over "abc" keeps the same day and size and stays ok, while a fourth byte or another
  // day makes the file modified.
  const Case cases[] = {
      {"untouched", [](const fs::path&) {}, FileOk},
      {"same day and size, other content", [](const fs::path& f) { writeFile(f, "xyz"); }, FileOk},
      {"other day, same content", [](const fs::path& f) { writeFile(f, "abc", kOtherDate); },
       FileModified},
      {"other size", [](const fs::path& f) { writeFile(f, "abcd"); }, FileModified},
      {"deleted", [](const fs::path& f) { fs::remove(f); }, FileMissing},
      {"a folder in its place",
       [](const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
       },
       FileMissing},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "case" + std::to_string(++n);
    startWith(install(name, {"A.EXE", "B.TXT"}));
    c.change(folder(name) / "B.TXT");
    InspectionView view = open();
    ASSERT_EQ(registryState.fileCheckCount, 2u);
    EXPECT_STREQ(session.fileChecks[0].name, "A.EXE");
    EXPECT_EQ(session.fileChecks[0].status, FileOk);
    EXPECT_EQ(session.fileChecks[1].dateWord, kSomeDate);
    EXPECT_EQ(session.fileChecks[1].size, 3u);
    EXPECT_EQ(session.fileChecks[1].status, c.status);
    EXPECT_EQ(registryState.modifiedCount, c.status == FileModified ? 1u : 0u);
    EXPECT_EQ(registryState.missingCount, c.status == FileMissing ? 1u : 0u);
    if (c.status == FileOk) {
      EXPECT_EQ(view.label, "Installation inspected, status OK");
      EXPECT_FALSE(view.detailsEnabled);
    } else {
      EXPECT_EQ(view.label, c.status == FileModified
                                ? "Installation inspected, 1 file(s) found modified and 0 missing"
                                : "Installation inspected, 0 file(s) found modified and 1 missing");
      EXPECT_TRUE(view.detailsEnabled);
    }
    EXPECT_TRUE(view.uninstallEnabled);
    // The product text runs from after the kind letter through the closing quote, so it carries
    // the quoted folder.
    EXPECT_EQ(view.edit, "VK2M FREE 1.8C \"" + windowsPath(folder(name)) + "\"");
  }
}

TEST_F(Inspection, RecordsWithNothingToScan) {
  struct Case {
    const char* what;
    std::string line;
    const char* label;
  };
  const std::string dir = windowsPath(folder("empty"));
  fs::create_directories(folder("empty"));
  std::string unreadable = recordLine(dir);
  // The insertion goes before the last three bytes of the entry-less line, giving one entry whose
  // size field is x; readNumber fails and the scan lists nothing.
  unreadable.insert(unreadable.size() - 3, "A.EXE 1 x ");
  const Case cases[] = {
      {"no file entries", recordLine(dir), "Installation has been removed"},
      {"kind above A", install("new", {"A.EXE"}, 'B'), "New installation"},
      {"unreadable numbers", unreadable, "Installation has been removed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetRegistryState();
    startWith(c.line);
    ASSERT_EQ(session.recordCount, 1u);
    InspectionView view = open();
    EXPECT_EQ(registryState.fileCheckCount, 0u);
    EXPECT_EQ(view.label, c.label);
    EXPECT_FALSE(view.detailsEnabled);
    // With one record both arrows are off, and uninstall needs listed files.
    EXPECT_FALSE(view.uninstallEnabled);
    EXPECT_FALSE(view.previousEnabled);
    EXPECT_FALSE(view.nextEnabled);
  }
  // Nothing is deleted from a record of a kind above A.
  startWith(install("new", {"A.EXE"}, 'B'));
  // The scan stops at the kind, and uninstallRecord refuses at its kind check before any deletion
  // or change to the line.
  select(0);
  EXPECT_EQ(uninstallRecord(0, true), 1);
  EXPECT_TRUE(fs::exists(folder("new") / "A.EXE"));
  EXPECT_NE(session.records[0].lineEnd, 0u);
  EXPECT_FALSE(registryState.registryChanged);
}

TEST_F(Inspection, AbsentRecordReadsAsRemoved) {
  // The line is built while the folder exists; removing the folder before startWith makes the
  // parse give this record lineEnd 0.
  const std::string gone = install("gone", {"A.EXE"});
  fs::remove_all(folder("gone"));
  startWith(install("here", {"A.EXE"}) + gone);
  // The parse selects record 0, the only present one; select moves to the absent second record.
  select(1);
  InspectionView view = inspectionView();
  EXPECT_EQ(view.label, "Installation has been removed");
  EXPECT_FALSE(view.uninstallEnabled);
  EXPECT_TRUE(view.previousEnabled);
  EXPECT_FALSE(view.nextEnabled);
}

TEST_F(Inspection, DetailsPageThroughModifiedAndMissingFiles) {
  // One such file: both directions disabled.
  startWith(install("one", {"A", "B", "C"}));
  fs::remove(folder("one") / "B");
  open();
  FileDetailView view = stepFileDetail(0);
  EXPECT_TRUE(view.fileShown);
  EXPECT_EQ(view.edit, "File 'B' is missing");
  EXPECT_FALSE(view.previousEnabled);
  EXPECT_FALSE(view.nextEnabled);

  // Three among ok files.
  resetRegistryState();
  startWith(install("three", {"A", "B", "C", "D", "E", "F"}));
  writeFile(folder("three") / "B", "abcdef");
  fs::remove(folder("three") / "D");
  writeFile(folder("three") / "F", "abc", kOtherDate);
  EXPECT_EQ(open().label, "Installation inspected, 2 file(s) found modified and 1 missing");
  struct Step {
    int step;
    const char* edit;
    bool previous;
    bool next;
  };
  // B, D and F differ. Step 0 from A shows B and reaches D, so next is on; +1 shows D and reaches
  // F; +1 shows F and runs off the end. The steps back mirror this, and a new step 0 starts over
  // at B.
  const Step steps[] = {
      {0, "File 'B' is modified", false, true},  {+1, "File 'D' is missing", true, true},
      {+1, "File 'F' is modified", true, false}, {-1, "File 'D' is missing", true, true},
      {-1, "File 'B' is modified", false, true}, {0, "File 'B' is modified", false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.edit);
    view = stepFileDetail(s.step);
    EXPECT_TRUE(view.fileShown);
    EXPECT_EQ(view.edit, s.edit);
    EXPECT_EQ(view.previousEnabled, s.previous);
    EXPECT_EQ(view.nextEnabled, s.next);
  }
}

TEST_F(Inspection, ReopeningTheSameRecordKeepsItsScanMovingAwayScansAnew) {
  // Both records are present with the same product, so the parse selects record 1.
  startWith(install("one", {"A"}) + install("two", {"A"}));
  ASSERT_EQ(session.selectedRecord, 1);
  EXPECT_EQ(open().label, "Installation inspected, status OK");
  fs::remove(folder("two") / "A");
  // Record 1 was scanned last, so the deleted file goes unnoticed.
  EXPECT_EQ(open().label, "Installation inspected, status OK");
  InspectionView view = inspectionView();
  EXPECT_TRUE(view.previousEnabled);
  EXPECT_FALSE(view.nextEnabled);
  select(0);
  EXPECT_FALSE(inspectionView().previousEnabled);
  EXPECT_TRUE(inspectionView().nextEnabled);
  // Coming back after scanning record 0 scans record 1 anew.
  select(1);
  EXPECT_EQ(inspectionView().label, "Installation inspected, 0 file(s) found modified and 1 missing");
}

TEST_F(Inspection, UninstallDeletesWhatWasAskedAndRemovesTheFolderWhenItCan) {
  struct Case {
    const char* what;
    bool removeModified;
    bool otherFile;
    bool folderRemains;
    const char* label;
  };
  // MOD becomes modified by its new size and GONE missing. With No, the folder keeps MOD, so no
  // removal is tried and nothing fails; with Yes and an extra file, removing the folder fails and
  // the record is marked.
  const Case cases[] = {
      {"No: modified files stay", false, false, true, "Installation has been removed"},
      {"Yes: everything goes", true, false, false, "Installation has been removed"},
      {"Yes, folder holds another file", true, true, true,
       "Error, some file(s)/folder was not removed"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetRegistryState();
    const std::string name = "u" + std::to_string(++n);
    startWith(install(name, {"OK1", "MOD", "GONE", "OK2"}));
    writeFile(folder(name) / "MOD", "changed");
    fs::remove(folder(name) / "GONE");
    if (c.otherFile) writeFile(folder(name) / "OTHER", "x");
    open();
    registryState.removeModified = c.removeModified;
    finalUninstall();

    EXPECT_FALSE(fs::exists(folder(name) / "OK1"));
    EXPECT_FALSE(fs::exists(folder(name) / "OK2"));
    EXPECT_EQ(fs::exists(folder(name) / "MOD"), !c.removeModified);
    EXPECT_EQ(fs::exists(folder(name)), c.folderRemains);
    EXPECT_EQ(session.records[0].lineEnd, 0u);
    EXPECT_TRUE(registryState.registryChanged);
    EXPECT_EQ(registryState.versionMatch, 2);
    InspectionView view = open();  // the record scanned last: no scan runs
    // After an uninstall fileCheckCount is 0, so removalFailed alone picks between the removed and
    // the error label.
    EXPECT_EQ(view.label, c.label);
    EXPECT_FALSE(view.detailsEnabled);
    EXPECT_FALSE(view.uninstallEnabled);
  }
}

TEST_F(Inspection, MissingFilesAreNeverDeleted) {
  startWith(install("all-missing", {"A", "B"}));
  fs::remove(folder("all-missing") / "A");
  fs::remove(folder("all-missing") / "B");
  open();
  // Put one back after the scan: it was missing, so it is not touched.
  writeFile(folder("all-missing") / "B", "abc");
  // Nothing was tried, so nothing failed.
  EXPECT_EQ(uninstallRecord(0, true), 0);
  EXPECT_TRUE(fs::exists(folder("all-missing") / "B"));
}

TEST_F(Inspection, VanishedFolderIsMarkedAndStillScansNormally) {
  // Record 1 is selected, and B gets four bytes, so it reads as modified.
  startWith(install("other", {"A"}) + install("vanish", {"A", "B"}));
  writeFile(folder("vanish") / "B", "abcd");
  open();
  fs::remove_all(folder("vanish"));
  registryState.removeModified = true;
  // uninstallRecord refuses because the folder no longer exists, before scanning or dropping the
  // line, so finalUninstall only sets removalFailed.
  finalUninstall();
  EXPECT_TRUE(session.records[1].removalFailed);
  EXPECT_NE(session.records[1].lineEnd, 0u);  // still present
  EXPECT_FALSE(registryState.registryChanged);
  InspectionView view = open();  // the earlier results stand
  EXPECT_EQ(view.label, "Installation inspected, 1 file(s) found modified and 0 missing");
  EXPECT_TRUE(view.uninstallEnabled);
  // Moving away and back scans the recorded entries again.
  select(0);
  select(1);
  // The fresh scan still reads the recorded entries and finds both files missing, since the folder
  // is gone.
  EXPECT_EQ(registryState.fileCheckCount, 2u);
  EXPECT_EQ(inspectionView().label, "Installation inspected, 0 file(s) found modified and 2 missing");
}

TEST_F(Inspection, UninstalledRecordIsStillReachable) {
  startWith(install("one", {"A"}) + install("two", {"A"}));
  select(0);
  registryState.removeModified = true;
  // uninstallRecord never touches this subfolder, and the test expects it to keep the folder from
  // being removed, so record 0 is marked even though its line was dropped.
  fs::create_directories(folder("one") / "sub");  // the folder cannot be removed
  finalUninstall();
  select(1);
  select(0);
  // The rescan of an uninstalled record lists nothing, so removalFailed picks the error label.
  EXPECT_EQ(inspectionView().label, "Error, some file(s)/folder was not removed");
  select(1);
  // Calling uninstallRecord directly bypasses finalUninstall, so record 1 gets no mark and reads
  // as plainly removed.
  EXPECT_EQ(uninstallRecord(1, true), 0);
  select(0);
  select(1);
  EXPECT_EQ(inspectionView().label, "Installation has been removed");
}

TEST_F(Inspection, OnlyTheFirst1000EntriesAreScannedAndDeleted) {
  std::vector<std::string> names;
  // Five entries more than the 1000 the scan keeps.
  for (int i = 0; i < 1005; ++i) names.push_back("F" + std::to_string(i));
  startWith(install("many", names));
  open();
  EXPECT_EQ(registryState.fileCheckCount, 1000u);
  EXPECT_STREQ(session.fileChecks[999].name, "F999");
  // Only listed entries are deleted, so F1000 to F1004 remain.
  EXPECT_EQ(uninstallRecord(0, false), 0);
  EXPECT_FALSE(fs::exists(folder("many") / "F999"));
  for (int i = 1000; i < 1005; ++i) EXPECT_TRUE(fs::exists(folder("many") / names[i]));
}

TEST_F(Inspection, NamesThatAreNotPlainCountAsMissingAndAreNeverTouched) {
  fs::create_directories(folder("inst") / "sub");
  writeFile(folder("canary"), "abc");
  writeFile(folder("inst") / "sub" / "canary", "abc");
  const std::string outside = windowsPath(folder("canary"));
  // Each name but PLAIN holds a separator, is absolute or drive-relative, or names the folder
  // itself or its parent; the scan marks them missing without opening them.
  const std::vector<Entry> entries = {
      {"..\\canary", kSomeDate, 3}, {"../canary", kSomeDate, 3},  {"sub\\canary", kSomeDate, 3},
      {"sub/canary", kSomeDate, 3}, {outside, kSomeDate, 3},      {"C:canary", kSomeDate, 3},
      {"..", kSomeDate, 3},         {".", kSomeDate, 3},          {"PLAIN", kSomeDate, 3}};
  writeFile(folder("inst") / "PLAIN", "abc");
  startWith(recordLine(windowsPath(folder("inst")), entries));
  open();
  ASSERT_EQ(registryState.fileCheckCount, entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_STREQ(session.fileChecks[i].name, entries[i].name.c_str());
    EXPECT_EQ(session.fileChecks[i].status, i + 1 == entries.size() ? FileOk : FileMissing) << i;
  }
  // Missing entries are not tried, so the result is 0, while PLAIN, the only ok entry, is deleted.
  EXPECT_EQ(uninstallRecord(0, true), 0);
  EXPECT_TRUE(fs::exists(folder("canary")));
  EXPECT_TRUE(fs::exists(folder("inst") / "sub" / "canary"));
  EXPECT_FALSE(fs::exists(folder("inst") / "PLAIN"));
}

}  // namespace
