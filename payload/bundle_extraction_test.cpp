/*
 * Feeds hand-built bundles through extractArchive as archive 0 and checks the score it adds to
 * runState.installResult and the files left in the target folder. The score cases show that files
 * written before a failure stay in place. The other tests cover date stamps, replacing an existing
 * file, the header length limit, writing the folder into the compiler executable, a stream the
 * decoder refuses and a trace file that cannot be opened.
 */
#include "payload/bundle_extraction.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "payload/folder_marker.h"
#include "payload/payload_testing.h"
#include "payload/run_state.h"

namespace {

using namespace payload_testing;

// Compiler executable data with its folder field: the marker and NUL bytes.
std::string executableData() {
  std::string field = std::string(kFolderMarker) + std::string(kFolderFieldSize - kFolderMarkerLength, '\0');
  // "MZ-head" is 7 bytes long, so the marker starts at offset 7, where the folder is written
  // later.
  return "MZ-head" + field + "-tail";
}

class BundleExtraction : public PayloadSession {
 protected:
  void SetUp() override {
    PayloadSession::SetUp();
    fs::create_directory(target_);
  }

  // Extracts the bundle as archive 0 and gives the score.
  int32_t extract(const std::string& bundle) {
    stream_ = streamOf(bundle);
    extractArchive(stream_.data(), static_cast<uint32_t>(stream_.size()), 0);
    // The score adds up across calls, so each case resets it first.
    return runState.installResult;
  }

  std::map<std::string, std::string> targetFiles() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : filesInTarget()) files[name] = readFile(target_ / name);
    return files;
  }

  std::vector<uint8_t> stream_;
};

struct ScoreCase {
  const char* what;
  std::string bundle;
  int32_t score;
  std::map<std::string, std::string> files;  // what the target folder holds afterwards
};

TEST_F(BundleExtraction, ScoresEachOutcomeAndLeavesTheFilesWrittenBeforeIt) {
  const std::string exe = executableData();
  // Traced through the header parser: with the last space missing, the size token runs up to the
  // separator and p ends one past headerEnd with no bytes left, giving 107. A double space gives
  // an empty name, which stops the loop with 1 byte left over, giving 105. A lower-case executable
  // name is not recognised, so the file is written unpatched.
  const std::vector<ScoreCase> cases = {
      {"empty bundle", "<", 10, {}},
      {"one entry", "A.TXT 22583 3 <abc", 10, {{"A.TXT", "abc"}}},
      {"two entries", "A.TXT 22583 3 B.TXT 11953 2 <abcde", 10, {{"A.TXT", "abc"}, {"B.TXT", "de"}}},
      {"last space missing", "A.TXT 22583 3<abc", 107, {{"A.TXT", "abc"}}},
      {"double space between entries", "A.TXT 22583 1  B.TXT 22583 1 <ab", 105, {{"A.TXT", "a"}}},
      {"sizes short of the data", "A.TXT 22583 1 <abc", 105, {{"A.TXT", "a"}}},
      {"size beyond the data", "A.TXT 22583 2 B.TXT 22583 5 <abcd", 104, {{"A.TXT", "ab"}}},
      {"no separator in the first 32768 bytes", std::string(32768, 'x') + "<", 103, {}},
      {"no separator at all", "A.TXT 22583 0 ", 103, {}},
      {"0xFF first", "\xFF<", 103, {}},
      {"0xFF before the separator", "A.TXT 22583 1 \xFF<a", 103, {}},
      {"file that cannot be created", "A.TXT 22583 1 NOPE\\X.TXT 22583 1 <ab", 106, {{"A.TXT", "a"}}},
      {"executable without marker", "A.TXT 22583 1 VK2M.EXE 22583 4 <aWXYZ", 210, {{"A.TXT", "a"}}},
      {"lower-case executable name", "vk2m.exe 22583 " + std::to_string(exe.size()) + " <" + exe, 10,
       {{"vk2m.exe", exe}}},
      {"file of size 0", "E.TXT 22583 0 <", 10, {{"E.TXT", ""}}},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with an empty folder that exists and a cleared score.
    fs::remove_all(target_);
    fs::create_directory(target_);
    resetRunState();
    EXPECT_EQ(extract(c.bundle), c.score);
    EXPECT_EQ(targetFiles(), c.files);
  }
}

TEST_F(BundleExtraction, StampsEveryFileWithItsRecordedDateAt0321) {
  const uint32_t may17 = dateWord(2003, 5, 17);
  ASSERT_EQ(extract("A.TXT 22583 3 B.TXT " + std::to_string(may17) + " 0 <abc"), 10);
  DosStamp a = stampOf(target_ / "A.TXT");
  EXPECT_EQ(a.date, 22583);  // 23 January 2024
  EXPECT_EQ(a.time & kHourMinuteMask, k0321);
  DosStamp b = stampOf(target_ / "B.TXT");
  EXPECT_EQ(b.date, may17);
  EXPECT_EQ(b.time & kHourMinuteMask, k0321);
}

TEST_F(BundleExtraction, UsesOnlyTheLowSixteenBitsOfTheDate) {
  // The date word is cut to 16 bits when the file is stamped, so 65536 + 22583 is stamped as
  // 22583.
  ASSERT_EQ(extract("A.TXT " + std::to_string((1u << 16) + 22583) + " 1 <a"), 10);
  EXPECT_EQ(stampOf(target_ / "A.TXT").date, 22583);
}

TEST_F(BundleExtraction, ReplacesAFileOfTheSameName) {
  // The old file is longer than the new one, so any leftover tail would show.
  std::ofstream(target_ / "A.TXT", std::ios::binary) << "old content, longer than the new";
  ASSERT_EQ(extract("A.TXT 22583 3 <new"), 10);
  EXPECT_EQ(readFile(target_ / "A.TXT"), "new");
  EXPECT_EQ(stampOf(target_ / "A.TXT").date, 22583);
}

TEST_F(BundleExtraction, AcceptsASeparatorAtTheLastPositionOfTheLimit) {
  // A header of 32767 bytes: accepted, although its one name is too long to be created.
  std::string tail = " 22583 0 ";
  // 32758 N's plus the 9-byte tail make 32767 bytes, so '<' sits at index 32767, the last position
  // below the limit; the entry then fails with 106.
  std::string header = std::string(kBundleHeaderLimit - 1 - tail.size(), 'N') + tail;
  ASSERT_EQ(header.size(), kBundleHeaderLimit - 1);
  EXPECT_EQ(extract(header + "<"), 106);
}

TEST_F(BundleExtraction, WritesTheFolderIntoTheCompilerExecutable) {
  const std::string exe = executableData();
  ASSERT_EQ(extract("VK2M.EXE 22583 " + std::to_string(exe.size()) + " <" + exe), 10);
  std::string expected = exe;
  std::string folder = targetFolder();
  // The folder and one NUL overwrite the field from offset 7.
  expected.replace(7, folder.size() + 1, folder + '\0');
  EXPECT_EQ(readFile(target_ / "VK2M.EXE"), expected);
}

TEST_F(BundleExtraction, RefusesAFolderTooShortForTheExecutable) {
  const std::string exe = executableData();
  setTargetFolder("tgt");  // three characters and no colon: a name the folder page accepts
  fs::create_directory(temp_.path() / "tgt");
  // The score 212 is the marker failure base 210 plus patch result 2. A.TXT, written first, stays,
  // and the executable is never written because the patch comes before the write.
  EXPECT_EQ(extract("A.TXT 22583 1 VK2M.EXE 22583 " + std::to_string(exe.size()) + " <a" + exe), 212);
  EXPECT_TRUE(fs::exists(temp_.path() / "tgt" / "A.TXT"));
  EXPECT_FALSE(fs::exists(temp_.path() / "tgt" / "VK2M.EXE"));
}

TEST_F(BundleExtraction, ScoresABundleTheDecoderRefuses) {
  std::vector<uint8_t> stream = streamOf("A.TXT 22583 1 <a");
  stream[0] ^= 0x01;  // the stored StreamChecksum no longer matches the output
  extractArchive(stream.data(), static_cast<uint32_t>(stream.size()), 1);
  EXPECT_EQ(runState.installResult, 101);
  // A refused stream leaves the header slot of archive 1 null.
  EXPECT_EQ(session.bundleHeader[1], nullptr);
  EXPECT_TRUE(filesInTarget().empty());
}

TEST_F(BundleExtraction, KeepsTheHeaderTextForTheRegistryLine) {
  ASSERT_EQ(extract("A.TXT 22583 3 B.TXT 11953 2 <abcde"), 10);
  // The '<' is replaced by a NUL, so the header slot reads as the header text alone.
  EXPECT_STREQ(reinterpret_cast<const char*>(session.bundleHeader[0]), "A.TXT 22583 3 B.TXT 11953 2 ");
  EXPECT_EQ(runState.filesWritten, 2u);
  EXPECT_EQ(runState.bytesWritten, 5u);
}

TEST_F(BundleExtraction, DoesNothingOnceAnEarlierArchiveFailed) {
  // Any score of 100 or more makes extractArchive return before decoding.
  runState.installResult = 101;
  EXPECT_EQ(extract("A.TXT 22583 1 <a"), 101);
  EXPECT_EQ(session.bundleHeader[0], nullptr);
  EXPECT_TRUE(filesInTarget().empty());
}

TEST_F(BundleExtraction, GoesOnWhenTheTraceFileCannotBeOpened) {
  fs::create_directory(temp_.path() / "dekom.tmp");  // a folder where the trace file would be
  // Extraction still ends with score 10.
  EXPECT_EQ(extract("A.TXT 22583 1 <a"), 10);
  EXPECT_EQ(readFile(target_ / "A.TXT"), "a");
}

}  // namespace
