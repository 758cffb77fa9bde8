/*
 * Checks each page's number, the two blanks after it, the line feeds ending pages 9 and 10, and
 * the empty text outside 1 to 10.
 */
#include "app/help.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HelpPages, EachBeginsWithItsNumberAndOnlyTheLastTwoEndWithALineFeed) {
  for (int page = 1; page <= kHelpPageCount; ++page) {
    const std::string text = helpPageText(page);
    const std::string head = "[" + std::to_string(page) + "]  ";
    EXPECT_EQ(text.compare(0, head.size(), head), 0) << text;
    EXPECT_NE(text[head.size()], ' ') << page;
    EXPECT_EQ(text.back() == '\n', page >= 9) << page;
  }
  EXPECT_STREQ(helpPageText(0), "");
  EXPECT_STREQ(helpPageText(11), "");
}

}  // namespace
