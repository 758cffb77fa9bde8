// Mutated and truncated registry files, scrambled and checksummed so that the parser really sees
// them, run through everything the window can do with them. Nothing may be deleted outside the
// folder of a record, and names that are not plain never get a status other than missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>

#include "platform/rtl.h"
#include "registry/inspection.h"
#include "registry/records.h"
#include "registry/registry_file.h"
#include "registry/registry_state.h"
#include "registry/registry_testing.h"
#include "registry/registry_text.h"
#include "support/installer_session.h"

namespace {

using namespace registry_testing;

// Runs mutated registries through load, parse, scan, uninstall, append and save in a sandbox
// folder, then checks which paths were removed.
class MutatedRegistry : public RegistrySession {
 protected:
  // The session as start-up leaves it, without taking new buffers.
  void freshStart() {
    // The target folder is emptied too, so matchTargetFolder starts with nothing chosen.
    resetRegistryState();
    session.registryLength = 0;
    session.recordCount = 0;
    session.selectedRecord = 0;
    session.selectedFolder = session.selectedProduct = nullptr;
    session.targetFolder[0] = '\0';
  }

  fs::path sandbox() const { return temp_.path() / "sandbox"; }

  // Two installations with ok, modified and missing files, canaries around them, and the lines
  // that record them with names that try to leave their folders.
  std::string prepareSandbox() {
    // Starts each iteration from the same files, since an earlier one may have deleted some.
    fs::remove_all(sandbox());
    fs::create_directories(sandbox() / "inst1" / "sub");
    fs::create_directories(sandbox() / "inst2");
    fs::create_directories(sandbox() / "other");
    for (const fs::path& canary : {sandbox() / "canary", sandbox() / "inst1" / "sub" / "canary",
                                   sandbox() / "other" / "canary"}) {
      writeFile(canary, "abc");
    }
    std::vector<Entry> entries;
    // F5 is recorded but never written; F4 in inst1 has 4 bytes instead of 3, and F3 in inst2 has
    // another date, so each installation has ok, modified and missing entries.
    for (int i = 0; i < 6; ++i) {
      std::string name = "F" + std::to_string(i);
      entries.push_back({name, kSomeDate, 3});
      if (i == 5) continue;  // missing
      writeFile(sandbox() / "inst1" / name, i == 4 ? "abcd" : "abc");
      writeFile(sandbox() / "inst2" / name, "abc", i == 3 ? kOtherDate : kSomeDate);
    }
    std::vector<Entry> escaping = entries;
    for (const std::string& name :
         {std::string("..\\canary"), std::string("../other/canary"), std::string("sub\\canary"),
          windowsPath(sandbox() / "canary"), std::string("C:canary"), std::string("..")}) {
      escaping.push_back({name, kSomeDate, 3});
    }
    // inst2 is recorded three times, under two version texts and with kind 'B'; gone does not
    // exist; the last record's folder is the sandbox itself, so deleting its canary is allowed.
    return recordLine(windowsPath(sandbox() / "inst1"), escaping) +
           recordLine(windowsPath(sandbox() / "inst2"), entries, "VK2M FREE 1.7") +
           recordLine(windowsPath(sandbox() / "inst2"), entries, "VK2M FREE 1.8C", 'B') +
           recordLine(windowsPath(sandbox() / "gone"), entries) +
           recordLine(windowsPath(sandbox()), {{"canary", kSomeDate, 3}});
  }

  std::set<fs::path> snapshot() const {
    std::set<fs::path> paths;
    // Every path under the sandbox, recursively, so any removal shows up.
    for (const auto& entry : fs::recursive_directory_iterator(sandbox())) paths.insert(entry.path());
    return paths;
  }

  void mutate(std::string& text, std::mt19937& random) {
    // An empty range gives 0, so a mutation on empty text still has a valid position.
    auto pick = [&](size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    // sizeof kBytes - 1 leaves out only the literal's final NUL, so the embedded zero byte can
    // still be inserted.
    static const char kBytes[] = "\"\" *\r\n\\/.:0123456789AB\x00\xff\xe5";
    static const char* const kTokens[] = {"..\\canary 11953 3 ", "* ", "\"", "\r\n",
                                          "\r\nA VK2M FREE 1.8C \"", "4294967295 ",
                                          "-1 ", "C:\\ 1 1 ", "\\\\ ", " 99999999999 "};
    // One to four mutations per iteration.
    int count = 1 + static_cast<int>(pick(4));
    for (int m = 0; m < count; ++m) {
      size_t at = pick(text.size() + 1);
      switch (pick(6)) {
        case 0:
          if (!text.empty()) text[pick(text.size())] = static_cast<char>(pick(256));
          break;
        case 1:
          text.insert(at, 1, kBytes[pick(sizeof kBytes - 1)]);
          break;
        case 2:
          // erase stops at the end of the text when fewer than the asked bytes remain.
          text.erase(at, pick(40));
          break;
        case 3:
          // Truncation leaves a tail with no line end or end mark.
          text.resize(at);
          break;
        case 4:
          text.insert(at, kTokens[pick(std::size(kTokens))]);
          break;
        default: {  // repeat a piece somewhere else
          // A start at the very end gives an empty piece, which inserts nothing.
          size_t from = pick(text.size() + 1);
          std::string piece = text.substr(from, pick(200));
          text.insert(pick(text.size() + 1), piece);
          break;
        }
      }
    }
  }

  // Everything the pages do, in an order the random source chooses.
  void exercise(std::mt19937& random) {
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    const int32_t records = static_cast<int32_t>(session.recordCount);
    // From -1 to one past the last record, so out-of-range selections are exercised too.
    for (int32_t r = -1; r <= records; ++r) {
      session.selectedRecord = r;
      scanInstallation(r);
      checkScan();
      inspectionView();
      stepFileDetail(0);
      for (int s = 0; s < 4; ++s) stepFileDetail(chance(70) ? 1 : -1);
      // Uninstalls only valid indices, and only about 30 percent of the time.
      if (chance(30) && r >= 0 && r < records) {
        registryState.removeModified = chance(50);
        finalUninstall();
        inspectionView();
      }
    }
    // Choosing each record's own folder as the target must find a match and allows an uninstall
    // through that route.
    for (int32_t r = 0; r < records; ++r) {
      if (!session.records[r].folder) continue;
      std::snprintf(session.targetFolder, kTargetFolderSize, "%s", session.records[r].folder);
      registryState.matchedRecord = -1;
      if (matchTargetFolder()) {
        scanInstallation(registryState.matchedRecord);
        checkScan();
        uninstallRecord(registryState.matchedRecord, true);
      }
    }
    if (chance(50)) {
      const char* headers[3] = {"N.EXE 11953 3 ", "", ""};
      appendInstallationLine(windowsPath(sandbox() / "new").c_str(), headers);
    }
    // Forces a write-back half the time, even when nothing changed.
    registryState.registryChanged = registryState.registryChanged || chance(50);
  }

  // An ASSERT here returns only from this helper, so exercise and the test check HasFatalFailure
  // afterwards.
  void checkScan() {
    for (uint32_t i = 0; i < registryState.fileCheckCount; ++i) {
      const FileCheckEntry& entry = session.fileChecks[i];
      if (!isPlainFileName(entry.name)) {
        ASSERT_EQ(entry.status, FileMissing) << entry.name;
      }
    }
  }

  // The canonical record folders, taken before anything is removed; errors are ignored, so a
  // folder that does not exist still gives a path.
  std::set<fs::path> recordFolders() const {
    std::set<fs::path> folders;
    for (uint32_t i = 0; i < session.recordCount; ++i) {
      if (!session.records[i].folder) continue;
      char system[4096];
      rtl::toSystemPath(session.records[i].folder, system, sizeof system);
      std::error_code ignored;
      folders.insert(fs::weakly_canonical(system, ignored));
    }
    return folders;
  }
};

TEST_F(MutatedRegistry, NothingOutsideARecordFolderIsTouched) {
  const char* configured = std::getenv("VK2M_FUZZ_ITERATIONS");
  // VK2M_FUZZ_ITERATIONS overrides the default of 200 iterations.
  const int iterations = configured ? std::atoi(configured) : 200;
  // A fixed seed makes every run, and every failure, repeat.
  std::mt19937 random(20030517);
  for (int iteration = 0; iteration < iterations; ++iteration) {
    SCOPED_TRACE(iteration);
    freshStart();
    std::string text = prepareSandbox();
    mutate(text, random);
    // registryFileBytes scrambles and checksums whatever the mutations made, so the load accepts
    // the text as it is.
    std::ofstream(registryPath(), std::ios::binary) << registryFileBytes(text);
    const std::set<fs::path> before = snapshot();

    loadRegistry();
    ASSERT_EQ(registryText(), text);
    parseRegistry();
    // However the lines were mutated, the parse never fills more than 249 records.
    ASSERT_LE(session.recordCount, 249u);
    const std::set<fs::path> folders = recordFolders();
    exercise(random);
    ASSERT_FALSE(HasFatalFailure());

    const std::set<fs::path> after = snapshot();
    // A removed path is allowed only directly inside a record folder or when it is a record folder
    // itself.
    for (const fs::path& path : before) {
      if (after.count(path)) continue;
      const fs::path inside = fs::weakly_canonical(path.parent_path());
      const bool removedFolder = folders.count(fs::weakly_canonical(path)) != 0;
      EXPECT_TRUE(folders.count(inside) || removedFolder) << path << " was removed";
    }

    EXPECT_EQ(saveRegistry(), 0);
    if (std::optional<std::string> written = registryFileText(registryPath())) {
      // The written text must fit what the load accepts, 1638392 bytes, and load back unchanged.
      EXPECT_LE(written->size(), 1638392u);
      resetRegistryState();
      loadRegistry();
      EXPECT_EQ(registryText(), *written);
      parseRegistry();
    }
  }
}

}  // namespace
