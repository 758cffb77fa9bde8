/*
 * Exercises the POSIX run-time library against real files in a private temporary folder, which is
 * made with mkdtemp and removed after each test. Paths are given in several spellings: Windows
 * paths with backslashes and drive prefixes, plain system paths and mixtures. This checks that
 * they all reach the same file. The tests cover DOS date stamps under a time zone with summer
 * time, listing counts, CR LF text translation around the translation chunk size, file and folder
 * failures, and the environment, clock, heap and exit calls.
 */
#include "platform/rtl.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

class RtlInTempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vk2m-rtl-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  // The same folder as a Windows path with backslashes and a drive prefix.
  std::string windowsPath(const std::string& relative) const {
    // Example: with root_ "/tmp/vk2m-rtl-ab12cd" and "stamp.bin" the result is
    // "C:\tmp\vk2m-rtl-ab12cd\stamp.bin".
    std::string p = "C:" + root_ + "/" + relative;
    for (char& c : p)
      if (c == '/') c = '\\';
    return p;
  }
  std::string path(const std::string& relative) const { return root_ + "/" + relative; }

  static std::string readAll(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string root_;
};

// Packs the date with the same layout as the library, so that expected words are built
// independently of the code under test.
uint16_t dosDate(int year, int month, int day) {
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
uint16_t dosTime(int hour, int minute, int second) {
  return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

class ZoneGuard {
 public:
  // tzset makes the C library reread TZ, so that localtime_r and mktime use the new zone at once.
  // The destructor restores or removes the old value and rereads it.
  explicit ZoneGuard(const char* zone) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (had_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  bool had_;
  std::string old_;
};

TEST_F(RtlInTempFolder, DosDateAndTimeRoundTripInLocalTime) {
  // Summer time makes it matter that the stamp is converted in the zone of the date itself, not in
  // the current offset.
  ZoneGuard zone("Europe/Oslo");  // a zone with summer time
  struct Case {
    uint16_t date;
    uint16_t time;
  };
  // Every time has even seconds, because the packed time keeps only seconds / 2 and odd seconds
  // could not round-trip.
  const Case cases[] = {
      {dosDate(2024, 1, 23), dosTime(3, 21, 58)},  // winter
      {dosDate(2003, 5, 17), dosTime(3, 21, 0)},   // summer
      {dosDate(2024, 7, 1), dosTime(3, 21, 30)},
  };
  for (const auto& c : cases) {
    rtl::File* f = rtl::fileOpen(windowsPath("stamp.bin").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The three bytes are still in the 64 KiB buffer here. Only the flush inside
    // fileSetDosDateTime keeps the later close from moving the stamp.
    ASSERT_EQ(rtl::fileWrite("abc", 3, f), 3u);  // still buffered when the stamp is set
    ASSERT_TRUE(rtl::fileSetDosDateTime(f, c.date, c.time));
    uint16_t date = 0, time = 0;
    ASSERT_TRUE(rtl::fileGetDosDateTime(f, &date, &time));
    EXPECT_EQ(date, c.date);
    EXPECT_EQ(time, c.time);
    EXPECT_EQ(rtl::fileClose(f), 0);
    // Closing does not move the stamp, and the wall-clock time is 03:21 local.
    struct stat st;
    ASSERT_EQ(stat(path("stamp.bin").c_str(), &st), 0);
    time_t when = st.st_mtime;
    struct tm local;
    localtime_r(&when, &local);
    EXPECT_EQ(local.tm_hour, 3);
    EXPECT_EQ(local.tm_min, 21);
    rtl::File* again = rtl::fileOpen(path("stamp.bin").c_str(), "rb");
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(rtl::fileGetDosDateTime(again, &date, &time));
    EXPECT_EQ(date, c.date);
    EXPECT_EQ(time, c.time);
    // The length shows that the buffered bytes reached the file before it was stamped.
    EXPECT_EQ(rtl::fileLength(again), 3);
    rtl::fileClose(again);
  }
}

TEST_F(RtlInTempFolder, ListingCounts) {
  fs::create_directory(path("empty"));
  fs::create_directory(path("one"));
  std::ofstream(path("one/A.TXT")) << "x";
  std::ofstream(path("file.txt")) << "x";
  // The two entries in an otherwise empty folder are "." and "..". "one" adds A.TXT for 3.
  EXPECT_EQ(rtl::folderListCount(windowsPath("empty\\*.*").c_str()), 2);
  EXPECT_EQ(rtl::folderListCount(windowsPath("one\\*.*").c_str()), 3);
  EXPECT_EQ(rtl::folderListCount((path("one") + "/*.*").c_str()), 3);
  // Wildcard matching ignores case, so "*.TXT" and "a.?xt" both match A.TXT.
  EXPECT_EQ(rtl::folderListCount(windowsPath("one\\*.TXT").c_str()), 1);
  EXPECT_EQ(rtl::folderListCount(windowsPath("one\\a.?xt").c_str()), 1);
  // A file used as a folder, and a missing folder, both give 0 because opendir fails.
  EXPECT_EQ(rtl::folderListCount(windowsPath("file.txt\\*.*").c_str()), 0);
  EXPECT_EQ(rtl::folderListCount(windowsPath("missing\\*.*").c_str()), 0);
}

TEST_F(RtlInTempFolder, AllPathSpellingsReachTheSameFile) {
  std::ofstream(path("same.txt")) << "hello";
  // A "D:" prefix reaches the same file as "C:", since any drive prefix names the root.
  // Backslashes mixed with a system path are also accepted.
  std::string spellings[] = {path("same.txt"), windowsPath("same.txt"),
                             "D:" + path("same.txt"), root_ + "\\same.txt"};
  for (const auto& s : spellings) {
    EXPECT_TRUE(rtl::pathExists(s.c_str())) << s;
    rtl::File* f = rtl::fileOpen(s.c_str(), "rb");
    ASSERT_NE(f, nullptr) << s;
    EXPECT_EQ(rtl::fileGetc(f), 'h');
    rtl::fileClose(f);
  }
  char sys[256];
  rtl::toSystemPath("C:\\opt\\vk2m", sys, sizeof sys);
  EXPECT_STREQ(sys, "/opt/vk2m");
  rtl::toSystemPath("C:", sys, sizeof sys);
  EXPECT_STREQ(sys, "/");
}

TEST_F(RtlInTempFolder, TextStreamsWriteCrLf) {
  rtl::File* f = rtl::fileOpen(windowsPath("t.txt").c_str(), "wt");
  ASSERT_NE(f, nullptr);
  // The byte \xE5 must pass through unchanged, because texts are never converted.
  rtl::filePrintf(f, "INFLATE: Lengde p\xE5 fil: %u byte\n", 5u);
  rtl::filePutc('\n', f);
  rtl::fileWrite("a\nb", 3, f);
  rtl::fileClose(f);
  f = rtl::fileOpen(windowsPath("t.txt").c_str(), "at");
  ASSERT_NE(f, nullptr);
  rtl::filePrintf(f, "%s\n", "more");
  rtl::fileClose(f);
  // "a\nb" ends without a newline, so the appended "more" follows b directly on the same line.
  EXPECT_EQ(readAll(path("t.txt")),
            "INFLATE: Lengde p\xE5 fil: 5 byte\r\n\r\na\r\nbmore\r\n");
  // Byte mode writes "\n" unchanged.
  f = rtl::fileOpen(windowsPath("b.bin").c_str(), "wb");
  rtl::filePutc('\n', f);
  rtl::fileClose(f);
  EXPECT_EQ(readAll(path("b.bin")), "\n");
}

TEST_F(RtlInTempFolder, TextWritesOfAnyLengthTranslateEveryNewline) {
  // Pieces around the size the translation gathers before handing bytes on, alone, many in one
  // write, and with newlines at both ends.
  std::string all;
  std::string expected;
  rtl::File* f = rtl::fileOpen(windowsPath("long.txt").c_str(), "wt");
  ASSERT_NE(f, nullptr);
  // Lengths around 1024 cover the chunk size in writeText. For example, a 1023-byte line plus its
  // newline needs 1025 bytes and takes the direct write path, while 1022 just fits.
  for (size_t length : {0, 1, 1021, 1022, 1023, 1024, 1025, 3000}) {
    std::string line(length, 'x');
    for (const std::string& data : {line + "\n", "\n" + line, line + "\n\n" + line, line}) {
      ASSERT_EQ(rtl::fileWrite(data.data(), data.size(), f), data.size());
      all += data;
    }
  }
  std::string many;
  // Many short lines in one write fill the chunk repeatedly and force flushes partway through the
  // data.
  for (int i = 0; i < 400; ++i) many += "kode " + std::to_string(i) + "\n";
  ASSERT_EQ(rtl::fileWrite(many.data(), many.size(), f), many.size());
  all += many;
  rtl::fileClose(f);
  for (char c : all) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(readAll(path("long.txt")), expected);
}

TEST_F(RtlInTempFolder, FoldersFilesAndFailures) {
  EXPECT_EQ(rtl::folderCreate(windowsPath("new").c_str()), 0);
  EXPECT_TRUE(rtl::pathExists(windowsPath("new").c_str()));
  EXPECT_EQ(rtl::folderCreate(windowsPath("new").c_str()), -1);           // exists
  EXPECT_EQ(rtl::folderCreate(windowsPath("no\\such\\deep").c_str()), -1);  // parent missing
  EXPECT_EQ(rtl::fileOpen(windowsPath("new").c_str(), "rb"), nullptr);     // a folder is no file
  EXPECT_EQ(rtl::fileOpen(windowsPath("new").c_str(), "wb"), nullptr);
  EXPECT_EQ(rtl::fileOpen(windowsPath("missing\\x.txt").c_str(), "wb"), nullptr);
  EXPECT_EQ(rtl::fileOpen(windowsPath("missing.txt").c_str(), "rb"), nullptr);
  EXPECT_EQ(rtl::fileOpen("", "rb"), nullptr);
  EXPECT_EQ(rtl::fileDelete(windowsPath("new").c_str()), -1);  // folders are not deleted
  EXPECT_EQ(rtl::fileDelete(windowsPath("missing.txt").c_str()), -1);

  std::string longName(5000, 'a');
  // A 5000-byte name exceeds the usual 255-byte limit for one name, so every call must fail
  // cleanly.
  EXPECT_EQ(rtl::fileOpen(windowsPath(longName).c_str(), "wb"), nullptr);
  EXPECT_FALSE(rtl::pathExists(windowsPath(longName).c_str()));
  EXPECT_EQ(rtl::folderCreate(windowsPath(longName).c_str()), -1);
  EXPECT_EQ(rtl::folderListCount(windowsPath(longName + "\\*.*").c_str()), 0);

  std::ofstream(path("new/f.txt")) << "x";
  // rmdir refuses a folder that still holds f.txt. After the rename and delete, the same removal
  // succeeds.
  EXPECT_EQ(rtl::folderRemove(windowsPath("new").c_str()), -1);  // not empty
  EXPECT_EQ(rtl::fileRename(windowsPath("new\\f.txt").c_str(), windowsPath("g.txt").c_str()), 0);
  EXPECT_EQ(rtl::fileDelete(windowsPath("g.txt").c_str()), 0);
  EXPECT_EQ(rtl::folderRemove(windowsPath("new").c_str()), 0);
  EXPECT_FALSE(rtl::pathExists(windowsPath("new").c_str()));
}

TEST(Rtl, EnvironmentTimeAndHeap) {
  // The byte \xE5 checks that environment values come back byte for byte.
  setenv("VK2M_RTL_TEST", "x\xE5y", 1);
  EXPECT_STREQ(rtl::envLookup("VK2M_RTL_TEST"), "x\xE5y");
  unsetenv("VK2M_RTL_TEST");
  EXPECT_EQ(rtl::envLookup("VK2M_RTL_TEST"), nullptr);
  rtl::TimeOfDay t = rtl::localTimeOfDay();
  EXPECT_GE(t.second, 0);
  // The upper bound 61 allows for a leap second.
  EXPECT_LT(t.second, 61);
  EXPECT_GE(t.hundredths, 0);
  EXPECT_LT(t.hundredths, 100);
  auto* zero = static_cast<unsigned char*>(rtl::heapAllocZeroed(64));
  ASSERT_NE(zero, nullptr);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(zero[i], 0);
  // std::free is the matching release, because heapAllocZeroed uses calloc.
  std::free(zero);
  // EXPECT_EXIT runs processExit in a separate death-test process and checks that it ends with
  // status 3.
  EXPECT_EXIT(rtl::processExit(3), ::testing::ExitedWithCode(3), "");
}

}  // namespace
