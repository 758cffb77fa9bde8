/*
 * Checks joined paths against a table and checks that a short buffer is never overrun.
 */
#include "support/join_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(JoinPath, Table) {
  struct Case {
    const char* folder;
    const char* name;
    std::string expected;
  };
  // The folder is never normalised: a trailing backslash, or a name that starts with one, gives
  // two backslashes in a row.
  const Case cases[] = {
      {"C:\\Program Files", "tvlo\\VK2M", "C:\\Program Files\\tvlo\\VK2M"},
      {"", "_VK2MFLI.TMP", "_VK2MFLI.TMP"},
      {nullptr, "_VK2MFLI.TMP", "_VK2MFLI.TMP"},
      {"C:\\", "A.TXT", "C:\\\\A.TXT"},  // the folder is used unchanged
      {"D:/x", "\\y", "D:/x\\\\y"},
  };
  for (const auto& c : cases) {
    char dest[64];
    EXPECT_EQ(joinPath(dest, sizeof dest, c.name, c.folder), dest);
    EXPECT_EQ(std::string(dest), c.expected);
    // The size check holds for every case, including a null folder, where the size is the name's
    // length plus the NUL.
    EXPECT_EQ(joinPathSize(c.name, c.folder), c.expected.size() + 1);
  }
}

TEST(JoinPath, NeverWritesPastTheBuffer) {
  char dest[12];
  std::memset(dest, 'x', sizeof dest);
  // With capacity 10 against the 12 needed, only dest[0] may change, so dest[1] keeping 'x' proves
  // nothing further was written.
  joinPath(dest, 10, "NAME.TXT", "ab");  // needs 12 bytes
  EXPECT_STREQ(dest, "");
  EXPECT_EQ(dest[1], 'x');
  joinPath(dest, 12, "NAME.TXT", "ab");  // exactly fits
  EXPECT_STREQ(dest, "ab\\NAME.TXT");
}

}  // namespace
