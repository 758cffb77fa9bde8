/*
 * Tests the manifest parser, the name rules, and the bundle layout with its two size limits. Each
 * failure case checks that the error text names both the line and the cause. The limit tests sit
 * exactly on each bound and one byte past it.
 */
#include "tools/vk2mpack/bundle_builder.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(ParseManifest, LinesFieldsDatesAndPaths) {
  // The text mixes a comment line, an empty line, a CR LF ending, tabs and runs of spaces, a path
  // with an inner space and trailing blanks, an absolute path, and a last line without a newline.
  const std::string text =
      "# documents\n"
      "\n"
      "A.TXT 22583 a.txt\r\n"
      "\tREADME.DOC\t2024-01-23   docs/read me.doc  \n"
      "VK2M.EXE 0 /abs/vk2m.exe";
  std::vector<ManifestEntry> entries;
  std::string error;
  ASSERT_TRUE(parseManifest(text, "base", entries, error)) << error;
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "A.TXT");
  EXPECT_EQ(entries[0].date, 22583u);
  EXPECT_EQ(entries[0].path, "base/a.txt");
  EXPECT_EQ(entries[0].line, 3);
  EXPECT_EQ(entries[1].name, "README.DOC");
  EXPECT_EQ(entries[1].date, 22583u);  // 23 January 2024
  EXPECT_EQ(entries[1].path, "base/docs/read me.doc");
  EXPECT_EQ(entries[2].path, "/abs/vk2m.exe");
  EXPECT_EQ(entries[2].date, 0u);
}

TEST(ParseManifest, BadLinesAreNamedByNumber) {
  // "-1" holds a dash, so it is read as a written date and fails; "12a" fails the digit test.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"A.TXT 22583\n", "line 1: expected NAME DATE PATH"},
      {"A.TXT 1 a\nB.TXT\n", "line 2: expected NAME DATE PATH"},
      {"A.TXT 65536 a\n", "line 1: date \"65536\""},
      {"A.TXT -1 a\n", "line 1: date \"-1\""},
      {"A.TXT 2024-13-01 a\n", "line 1: date \"2024-13-01\""},
      {"A.TXT 1979-12-31 a\n", "line 1: date \"1979-12-31\""},
      {"A.TXT 12a a\n", "line 1: date \"12a\""},
  };
  for (const auto& c : cases) {
    std::vector<ManifestEntry> entries;
    std::string error;
    EXPECT_FALSE(parseManifest(c.text, "", entries, error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(BundleNameProblem, OnlyPlainNamesTheHeaderCanCarry) {
  for (const char* good : {"A.TXT", "VK2M.EXE", "x", "lower-case_name.h", "NAME.WITH.DOTS"}) {
    EXPECT_EQ(bundleNameProblem(good), "") << good;
  }
  const struct {
    std::string name;
    const char* expected;
  } bad[] = {
      {"", "empty"},
      {"A B", "space"},
      {"A<B", "\"<\""},
      {"A\xFF", "0xFF"},
      {"..\\X", "folder"},
      {"a/b", "folder"},
      {"C:X", "folder"},
      {".", "not a file name"},
      {"..", "not a file name"},
      {"A\tB", "control"},
  };
  for (const auto& c : bad) {
    EXPECT_NE(bundleNameProblem(c.name).find(c.expected), std::string::npos) << c.name;
  }
}

TEST(BuildBundle, HeaderSeparatorThenTheFilesInOrder) {
  std::vector<uint8_t> bundle;
  std::string error;
  ASSERT_TRUE(buildBundle({}, {}, bundle, error));
  EXPECT_EQ(bundle, bytes("<"));
  ASSERT_TRUE(buildBundle({{"A.TXT", 22583, "", 1}, {"EMPTY", 7, "", 2}, {"B.BIN", 65535, "", 3}},
                          {bytes("abc"), {}, bytes("<x<")}, bundle, error));
  // The empty file adds a size of 0 and no bytes. The "<" inside B.BIN's data is copied as it is.
  EXPECT_EQ(bundle, bytes("A.TXT 22583 3 EMPTY 7 0 B.BIN 65535 3 <abc<x<"));
}

TEST(BuildBundle, RefusesWhatTheInstallerCannotUnpack) {
  std::vector<uint8_t> bundle;
  std::string error;
  EXPECT_FALSE(buildBundle({{"A B", 1, "", 4}}, {{}}, bundle, error));
  EXPECT_NE(error.find("line 4: name \"A B\" holds a space"), std::string::npos) << error;
  EXPECT_FALSE(buildBundle({{"vk2m.exe", 1, "", 1}, {"VK2M.EXE", 1, "", 2}}, {{}, {}}, bundle, error));
  EXPECT_NE(error.find("line 2: name \"VK2M.EXE\" comes twice"), std::string::npos) << error;

  // A header of exactly 32,767 bytes is allowed, one byte more is not: an entry "1000 0 0 " is
  // 9 bytes, 3,640 of them 32,760.
  std::vector<ManifestEntry> entries;
  // The names 1000 to 4639 all have four characters, so every entry takes the same nine bytes.
  for (int i = 0; i < 3640; ++i) entries.push_back({std::to_string(1000 + i), 0, "", i + 1});
  entries.push_back({"XYZ", 0, "", 9999});  // 8 bytes: 32,768 in all
  std::vector<std::vector<uint8_t>> contents(entries.size());
  EXPECT_FALSE(buildBundle(entries, contents, bundle, error));
  EXPECT_NE(error.find("32768 bytes; at most 32767"), std::string::npos) << error;
  entries.back().name = "XY";  // 32,767 bytes
  ASSERT_TRUE(buildBundle(entries, contents, bundle, error)) << error;
  // The bundle is the header plus the separator, with no data since all contents are empty.
  EXPECT_EQ(bundle.size(), 32768u);
  EXPECT_EQ(bundle.back(), '<');

  // The header and the separator push a single 30,000,000-byte file past the limit.
  EXPECT_FALSE(buildBundle({{"BIG", 0, "", 1}}, {std::vector<uint8_t>(30000000)}, bundle, error));
  EXPECT_NE(error.find("at most 30000000"), std::string::npos) << error;
}

}  // namespace
