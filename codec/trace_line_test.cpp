/*
 * Checks that TraceLine formats numbers exactly as snprintf does, for hex, decimal and
 * left-aligned decimal, at every width from 0 to 10. It also checks that the pieces of a record
 * join in order, including the longest record with the widest numbers.
 */
#include "codec/trace_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string printed(const char* format, uint32_t value) {
  char text[64];
  // The results stay far below 64 characters, so n is the full length.
  int n = std::snprintf(text, sizeof text, format, value);
  return std::string(text, static_cast<size_t>(n));
}

std::string lineText(const TraceLine& line) { return std::string(line.data(), line.size()); }

// The values sit on both sides of each point where the number of decimal or hex digits changes,
// plus 0 and 0xFFFFFFFF.
const uint32_t kValues[] = {0,          1,          9,          10,         15,         16,
                            99,         100,        255,        256,        999,        1000,
                            0xFFFF,     0x10000,    12345678,   0x0FFFFFFF, 0x10000000, 99999999,
                            100000000,  0x7FFFFFFF, 0x80000000, 999999999,  1000000000, 0xFFFFFFFF};

TEST(TraceLine, NumbersMatchPrintfForEveryWidthAndAlignment) {
  for (uint32_t value : kValues) {
    for (unsigned width = 0; width <= 10; ++width) {
      // Width 0 stands for a conversion with no width at all.
      std::string w = width == 0 ? "" : std::to_string(width);
      std::string hexSpec = "%" + w + "X", decSpec = "%" + w + "u", leftSpec = "%-" + w + "u";
      EXPECT_EQ(lineText(TraceLine().hex(value, width)), printed(hexSpec.c_str(), value))
          << hexSpec << " " << value;
      EXPECT_EQ(lineText(TraceLine().dec(value, width)), printed(decSpec.c_str(), value))
          << decSpec << " " << value;
      EXPECT_EQ(lineText(TraceLine().dec(value, width, true)), printed(leftSpec.c_str(), value))
          << leftSpec << " " << value;
    }
  }
}

TEST(TraceLine, PiecesFollowEachOther) {
  TraceLine line;
  line.text("          ..(").hex(0xCE00000, 8).text(",  #").dec(30).text(": ").dec(8);
  line.text(") leser #").dec(1).text(" bit: ");
  EXPECT_EQ(lineText(line), "          ..( CE00000,  #30: 8) leser #1 bit: ");
  TraceLine symbol;
  symbol.text(" *** EN : type=").hex(0x18B0).text(", iUko=").dec(3, 3, true).text(" :: ");
  EXPECT_EQ(lineText(symbol), " *** EN : type=18B0, iUko=3   :: ");
  // This record is 77 characters, well within the 160 of kCapacity.
  TraceLine longest;  // the longest record with the widest numbers fits
  longest.text("TabKode [").hex(0xFFFFFFFF).text(",").hex(0xFFFFFFFF).text("] #").dec(0xFFFFFFFF);
  longest.text(", bitIO=").dec(0xFFFFFFFF).text(", offset=").dec(0xFFFFFFFF).text("\n");
  EXPECT_EQ(lineText(longest),
            "TabKode [FFFFFFFF,FFFFFFFF] #4294967295, bitIO=4294967295, offset=4294967295\n");
}

}  // namespace
