/*
 * Tests the installation run on a temporary folder. The fixture installs three small bundles: two
 * text files, a header, and an executable that carries the folder field. The tests cover folder
 * preparation, the removal of an earlier recorded installation, refusals that must leave the disk
 * and the registry unchanged, the scores of failing archives, the appended registry line, the run
 * timing and the result texts.
 */
#include "payload/installation_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "payload/folder_marker.h"
#include "payload/payload_testing.h"
#include "payload/run_state.h"
#include "payload/run_timing.h"
#include "registry/records.h"
#include "registry/registry_file.h"
#include "registry/registry_state.h"

namespace {

using namespace payload_testing;

// Compiler executable data: three bytes, then the folder field (the marker and NUL bytes).
std::string executableData() {
  // 3 bytes plus the 250-byte field make VK2M.EXE 253 bytes, the size the expected registry line
  // records.
  return "exe" + std::string(kFolderMarker) + std::string(kFolderFieldSize - kFolderMarkerLength, '\0');
}

class InstallationRun : public PayloadSession {
 protected:
  void SetUp() override {
    PayloadSession::SetUp();
    useBundles({bundleOf({{"README.TXT", kJanuary23, "read me"}, {"INSTALL.TXT", kJanuary23, "install"}}),
                bundleOf({{"OMM0828.H", dateWord(2003, 12, 1), "#define X 1\n"}}),
                bundleOf({{"VK2M.EXE", dateWord(2004, 3, 15), executableData()}})});
  }

  // Records an installation of these files in folder, as a registry loaded at start-up would.
  void recordInstallation(const fs::path& folder, const std::vector<std::string>& names) {
    fs::create_directories(folder);
    std::string header;
    for (const std::string& name : names) {
      // Each file holds its own name, so its recorded size is the length of the name.
      std::ofstream(folder / name) << name;
      header += name + " " + std::to_string(stampOf(folder / name).date) + " " + std::to_string(name.size()) + " ";
    }
    const char* headers[3] = {header.c_str(), "", ""};
    ASSERT_TRUE(appendInstallationLine(windowsPath(folder).c_str(), headers));
    std::string target = targetFolder();
    // The target folder is saved before the parse and set back after it, and matchedRecord 0 makes
    // prepareInstallation uninstall this record.
    parseRegistry();  // as at start-up: the record gets its folder and entries
    setTargetFolder(target);
    registryState.matchedRecord = 0;
  }

  int install() {
    int result = prepareInstallation();
    // runInstallation follows only a zero from prepareInstallation, so a refused preparation's
    // code comes back unchanged.
    return result != 0 ? result : runInstallation();
  }

  std::string registryText() const {
    return std::string(reinterpret_cast<const char*>(session.registryText), session.registryLength);
  }
};

TEST_F(InstallationRun, CreatesANewFolderTwoLevelsBelowAnExistingOneWithBackslashesAtTheCuts) {
  // Typed with slashes: the existing part keeps them, the created parts get backslashes.
  std::string typed = windowsPath(temp_.path());
  std::replace(typed.begin(), typed.end(), '\\', '/');
  setTargetFolder(typed + "/NEW/SUB");
  EXPECT_EQ(prepareInstallation(), 0);
  EXPECT_EQ(targetFolder(), typed + "\\NEW\\SUB");
  EXPECT_TRUE(fs::is_directory(temp_.path() / "NEW" / "SUB"));
}

TEST_F(InstallationRun, AcceptsAnExistingEmptyFolder) {
  fs::create_directory(target_);
  EXPECT_EQ(prepareInstallation(), 0);
  EXPECT_EQ(targetFolder(), windowsPath(target_));
}

TEST_F(InstallationRun, RefusesAFolderThatIsNotEmptyOrNotAFolder) {
  fs::create_directory(target_);
  std::ofstream(target_ / "OTHER.TXT") << "mine";
  EXPECT_EQ(prepareInstallation(), 1);

  fs::remove_all(target_);
  std::ofstream(target_) << "a file, not a folder";
  // A plain file in the folder's place lists no entries, so preparation gives 4 rather than 1.
  EXPECT_EQ(prepareInstallation(), 4);
}

TEST_F(InstallationRun, GivesTwoWhenAFolderOfTheChainCannotBeCreatedAndKeepsTheTextCutThere) {
  std::ofstream(temp_.path() / "F") << "a file where a folder is needed";
  std::string folder = windowsPath(temp_.path() / "F");
  setTargetFolder(folder + "\\A\\B");
  // Walking up stops at F, which exists as a file; creating F\A then fails, so 2 comes back with
  // the text still cut after A.
  EXPECT_EQ(prepareInstallation(), 2);
  EXPECT_EQ(targetFolder(), folder + "\\A");
}

TEST_F(InstallationRun, GivesThreeWithoutATempFolderAndChangesNothing) {
  fs::path old = temp_.path() / "old";
  recordInstallation(old, {"A.TXT"});
  setTargetFolder(windowsPath(old));
  // Both an empty TEMP and one naming no folder give 3 before the recorded installation is
  // touched, so its file stays.
  for (const char* tempDir : {"", "C:\\no\\such\\folder"}) {
    session.tempDir = tempDir;
    EXPECT_EQ(prepareInstallation(), 3);
    EXPECT_TRUE(fs::exists(old / "A.TXT"));
  }
  setTargetFolder(windowsPath(target_));
  session.tempDir = "";
  // With TEMP missing, the target folder is not created either.
  EXPECT_EQ(prepareInstallation(), 3);
  EXPECT_FALSE(fs::exists(target_));
}

TEST_F(InstallationRun, GivesSevenForADamagedRecordAndChangesNothing) {
  fs::path old = temp_.path() / "old";
  recordInstallation(old, {"A.TXT"});
  setTargetFolder(windowsPath(target_ / "SUB"));
  std::vector<std::vector<uint8_t>> records;
  for (const std::string& bundle : {bundleOf({}), bundleOf({}), bundleOf({{"B.TXT", kJanuary23, "b"}})}) {
    records.push_back(recordOf(streamOf(bundle)));
  }
  records[2].back() ^= 0x40;  // last byte of archive 2: found before anything is decoded
  useRecords(records);
  // 7 comes before the uninstall and the folder step: the old file stays, the target is not
  // created and its text is not cut.
  EXPECT_EQ(prepareInstallation(), 7);
  EXPECT_TRUE(fs::exists(old / "A.TXT"));
  EXPECT_FALSE(fs::exists(target_));
  EXPECT_EQ(targetFolder(), windowsPath(target_ / "SUB"));
}

TEST_F(InstallationRun, RemovesTheEarlierInstallationInTheFolderFirst) {
  recordInstallation(target_, {"OLD1.TXT", "OLD2.TXT"});
  // The recorded files are removed first, which leaves the folder empty, so it passes the
  // emptiness check with 0.
  EXPECT_EQ(prepareInstallation(), 0);
  EXPECT_TRUE(filesInTarget().empty());
  EXPECT_TRUE(registryState.registryChanged);
  EXPECT_EQ(session.records[0].lineEnd, 0u);  // the old line is dropped at the write-back
}

TEST_F(InstallationRun, RemovesTheRecordedFilesThenRefusesAFolderWithOtherFiles) {
  recordInstallation(target_, {"OLD.TXT"});
  std::ofstream(target_ / "MINE.TXT") << "not installed";
  // Uninstalling removes only OLD.TXT; MINE.TXT keeps the folder non-empty, so preparation refuses
  // with 1.
  EXPECT_EQ(prepareInstallation(), 1);
  EXPECT_EQ(filesInTarget(), std::vector<std::string>{"MINE.TXT"});
}

TEST_F(InstallationRun, WritesEveryArchiveAndAppendsOneRegistryLine) {
  setTargetFolder(windowsPath(target_));
  ASSERT_EQ(install(), 0);
  EXPECT_EQ(filesInTarget(), (std::vector<std::string>{"INSTALL.TXT", "OMM0828.H", "README.TXT", "VK2M.EXE"}));
  EXPECT_EQ(runState.filesWritten, 4u);
  // Three completed archives add 10 each, giving 30.
  EXPECT_EQ(runState.installResult, 30);
  // The line gives the quoted folder, then each file's name, date word and size across the three
  // bundle headers, and ends with * and CRLF; 22583 is kJanuary23, and 7 is the length of each
  // text.
  std::string expected = "A VK2M FREE 1.8C \"" + windowsPath(target_) + "\" README.TXT 22583 7 INSTALL.TXT 22583 7 " +
                         "OMM0828.H " + std::to_string(dateWord(2003, 12, 1)) + " 12 VK2M.EXE " +
                         std::to_string(dateWord(2004, 3, 15)) + " 253 *\r\n";
  EXPECT_EQ(registryText(), expected);
  EXPECT_EQ(session.recordCount, 1u);
  // The new line is the first and only record, and it spans the whole registry text.
  EXPECT_EQ(session.records[0].lineStart, 0u);
  EXPECT_EQ(session.records[0].lineEnd, expected.size());
  EXPECT_TRUE(registryState.registryChanged);
}

TEST_F(InstallationRun, AddsTheScoresOfTheArchivesAndStopsAtTheFirstFailure) {
  struct Case {
    const char* what;
    std::vector<std::string> bundles;
    int result;
    std::vector<std::string> files;
    std::vector<bool> decoded;  // archive k gave a bundle
  };
  const std::vector<Case> cases = {
      {"archive 0 refused by the decoder", {"", bundleOf({{"B.TXT", kJanuary23, "b"}}), "<"}, 101, {}, {false, false, false}},
      {"archive 1 with a size beyond its data",
       {bundleOf({{"A.TXT", kJanuary23, "a"}}), "B.TXT 22583 9 <b", "<"}, 114, {"A.TXT"}, {true, true, false}},
      {"archive 2 with bytes left over", {"<", "<", "C.TXT 22583 1 <cc"}, 125, {"C.TXT"}, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(target_);
    for (uint8_t*& header : session.bundleHeader) header = nullptr;
    useBundles(c.bundles);
    // An empty first bundle selects the decoder-refusal case: the record is built over a stream
    // whose first byte was flipped after compression, so verifyArchives passes and the failure
    // shows only while decoding.
    if (c.bundles[0].empty()) {
      std::vector<uint8_t> broken = streamOf("A.TXT 22583 1 <a");
      broken[0] ^= 1;  // the stored StreamChecksum no longer matches
      std::vector<std::vector<uint8_t>> records = {recordOf(broken), recordOf(streamOf(c.bundles[1])),
                                                   recordOf(streamOf(c.bundles[2]))};
      useRecords(records);
    }
    // 101 is archive 0 failing on its own; 114 and 125 each add 10 for every archive completed
    // before the failing one.
    EXPECT_EQ(install(), c.result);
    EXPECT_EQ(filesInTarget(), c.files);
    for (uint32_t k = 0; k < kArchiveCount; ++k) EXPECT_EQ(session.bundleHeader[k] != nullptr, c.decoded[k]) << k;
    // A failed run returns before appending, so the registry stays empty and unchanged.
    EXPECT_EQ(session.registryLength, 0u);
    EXPECT_FALSE(registryState.registryChanged);
  }
}

TEST_F(InstallationRun, CountsOnlyTheFilesOfTheRunThatSucceeded) {
  // The first run fails in archive 1 at a file that cannot be created.
  useBundles({bundleOf({{"A.TXT", kJanuary23, "aaaa"}}), "B.TXT 22583 1 NOPE\\C.TXT 22583 1 <bc",
              bundleOf({})});
  // 116 is 10 for archive 0 plus archive 1's failure score; A.TXT and B.TXT are counted before
  // NOPE\C.TXT cannot be created.
  ASSERT_EQ(install(), 116);
  EXPECT_EQ(runState.filesWritten, 2u);

  useBundles({bundleOf({{"A.TXT", kJanuary23, std::string(3000, 'a')}}), bundleOf({}), bundleOf({})});
  setTargetFolder(windowsPath(temp_.path() / "second"));
  ASSERT_EQ(install(), 0);
  // prepareInstallation resets the counters, so the second run counts only its own file.
  EXPECT_EQ(runState.filesWritten, 1u);
  EXPECT_EQ(runState.bytesWritten, 3000u);
  std::string text = installationResultText(0);
  // 3000 bytes show as 2 kB, because the division by 1024 drops the fraction.
  EXPECT_EQ(text.substr(0, text.find(" (from")), "Installation is completed ** 1 files, total 2 kB");
}

TEST(RunTiming, MeasuresWithinOneMinute) {
  struct Case {
    rtl::TimeOfDay start;
    rtl::TimeOfDay end;
    int32_t milliseconds;
  };
  const std::vector<Case> cases = {
      {{14, 5, 10, 0}, {14, 5, 12, 35}, 2350},   // same minute
      {{14, 5, 50, 0}, {14, 6, 10, 0}, 20000},   // into the next minute
      {{14, 5, 10, 0}, {14, 6, 25, 0}, 15000},   // a run of 75 seconds
      {{14, 5, 30, 0}, {14, 5, 30, 0}, 0},
  };
  for (const Case& c : cases) {
    // The elapsed time wraps at 6000 hundredths: from second 50 to second 10 gives 1000 - 5000 +
    // 6000 = 2000, which is 20000 ms, and a run of 75 seconds shows as 15.
    EXPECT_EQ(elapsedCentis(centisWithinMinute(c.start), centisWithinMinute(c.end)) * 10, c.milliseconds);
  }
}

TEST_F(InstallationRun, CompletionTextGivesTheCountsThePayloadTheTimeAndTheFolder) {
  runState.filesWritten = 374;
  runState.bytesWritten = 14245528;
  runState.elapsedCentis = 235;
  setTargetFolder("C:\\NEW\\SUB");
  // 14245528 / 1024 = 13911 kB with the fraction dropped, and 235 hundredths show as 2350 ms.
  EXPECT_EQ(installationResultText(0), "Installation is completed ** 374 files, total 13911 kB (from " +
                                           std::to_string(payloadSizeKb) +
                                           " kB in 2350 ms).\nFiles README.TXT and INSTALL.TXT are found in "
                                           "folder\n\"C:\\NEW\\SUB\"");
}

TEST(InstallationResultText, HasATextForEveryFailure) {
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "Installation failed (folder is not empty)"},
      {2, "Installation failed (folder name error)"},
      {3, "Environment variable TEMP (TMP) is not correct set!"},
      {4, "Installation failed (system error 4)"},
      {5, "Installation failed (system error 5)"},
      {7, "Installation failed (system error 7)"},
      {101, "Installation failed (system error 101)"},
      {127, "Installation failed (system error 127)"},
      {210, "Installation failed (system error 210)"},
      {212, "Installation failed (system error 212)"},
  };
  // Codes with no text of their own, including the archive scores, share the system-error text
  // with the number filled in.
  for (const auto& [code, text] : cases) EXPECT_EQ(installationResultText(code), text) << code;
}

}  // namespace
