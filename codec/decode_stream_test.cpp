/*
 * Tests the stream checksum and the edges of decodeStream: the summary in "kodetx.tmp" for streams
 * that give nothing, a declared length of 0, absent input, an output buffer that cannot be
 * allocated, and canonical codes as seen in codeTables and "kodetre.tmp". Streams come from
 * StreamScript, and decode catches fatal stops.
 */
#include "codec/decode_stream.h"

#include <gtest/gtest.h>

#include <cstring>

#include "codec/code_tables.h"
#include "codec/decoder_testing.h"
#include "codec/stream_script.h"

namespace {

using namespace decoder_testing;

TEST(StreamChecksum, BigEndianWordsThenTheLength) {
  struct Case {
    const char* text;
    uint32_t checksum;
  };
  const Case cases[] = {{"", 0}, {"abc", 0xB4097CB6}, {"abcd", 0xB43ABD28}, {"abcde", 0xFC7608CC}};
  for (const auto& c : cases) {
    uint32_t n = static_cast<uint32_t>(std::strlen(c.text));
    EXPECT_EQ(StreamChecksum(reinterpret_cast<const uint8_t*>(c.text), n), c.checksum) << c.text;
  }
}

class DecodeStream : public DecoderTest {};

TEST_F(DecodeStream, SummaryShowsWhyAStreamGaveNone) {
  struct Case {
    const char* name;
    std::vector<uint8_t> stream;
    std::string summary;
  };
  const SymbolLengths all = allSymbols();
  // The summary file is written in text mode, so each \n it prints shows up as \r\n here; the
  // checksums are printed in decimal, e.g. 0xB4097CB6 is 3020520630.
  const Case cases[] = {
      {"wrong stored checksum",
       StreamScript(all).literals("abc").storedChecksum(0xB4097CB7).stream(),
       "\r\n*** FERDIG DEKODET? *** iUko=lengde=3=3 ?\r\n"
       "*** antBitIPre = 0, indKompr=lenKompr=146=146 ?\r\n"
       "*** crc = 3020520630 == 3020520631 (lagret) ?\r\n"},
      {"match past the end",
       StreamScript(all).literals("abcd").match(10, 4).declaredLength(8).storedChecksum(7).stream(),
       "\r\n*** FERDIG DEKODET? *** iUko=lengde=14=8 ?\r\n"
       "*** antBitIPre = 2, indKompr=lenKompr=149=149 ?\r\n"
       "*** crc = 3752933235 == 7 (lagret) ?\r\n"},
      {"match count near 2^32",
       StreamScript(all).literals("ab").symbol(format::tabSymbol(15, 0)).lengthCode(0xFFFFFFFF - 129)
           .bits(0, 4).declaredLength(10).storedChecksum(7).stream(),
       "\r\n*** FERDIG DEKODET? *** iUko=lengde=4294967295=10 ?\r\n"
       "*** antBitIPre = 6, indKompr=lenKompr=152=152 ?\r\n"
       "*** crc = 287122616 == 7 (lagret) ?\r\n"},
  };
  for (const auto& c : cases) {
    // The summary is appended, so the file is removed first to hold only this case's lines, and
    // the decoder is reset so that no codes or history carry over from the previous case.
    std::filesystem::remove("kodetx.tmp");
    resetDecoderState();
    // Positions past the declared length are never written, which the sanitizers check.
    EXPECT_TRUE(decode(c.stream).isNone()) << c.name;
    EXPECT_EQ(readFile("kodetx.tmp"), c.summary) << c.name;
  }
}

// With lengde 0 the decoding loop never runs, yet both checks pass: the empty checksum is 0 and
// iUko equals lengde, so a buffer of its own is handed out.
TEST_F(DecodeStream, DeclaredLengthZeroIsAnEmptyResult) {
  auto outcome = decode(StreamScript(noCodes()).declaredLength(0).trailing(3).stream());
  ASSERT_TRUE(outcome.output.has_value()) << describe(outcome);
  EXPECT_TRUE(outcome.output->empty());
  EXPECT_EQ(readFile("kodetx.tmp"),
            "\r\n*** FERDIG DEKODET? *** iUko=lengde=0=0 ?\r\n"
            "*** antBitIPre = 16, indKompr=lenKompr=24=25 ?\r\n"
            "*** crc = 0 == 0 (lagret) ?\r\n");
}

TEST_F(DecodeStream, AbsentInputGivesNoneAndTouchesNothing) {
  ThrowOnFatalStop throwOnFatalStop;
  // A null input returns before beginStream, so lenKompr stays 0, no trace record is made and no
  // summary file appears.
  EXPECT_EQ(decodeStream(nullptr, 100), nullptr);
  EXPECT_EQ(bitReader.lenKompr, 0u);
  EXPECT_EQ(traceState.traceCount, 0u);
  EXPECT_FALSE(std::filesystem::exists("kodetx.tmp"));
}

TEST_F(DecodeStream, OutputBufferThatCannotBeHadIsAFatalStop) {
  // The flag is cleared right after the decode so that nothing later in the test sees an exhausted
  // heap.
  memoryState.heapExhausted = true;
  auto outcome = decode(StreamScript(allSymbols()).literals("abc").stream());
  memoryState.heapExhausted = false;
  ASSERT_TRUE(outcome.fatal.has_value());
  EXPECT_EQ(outcome.fatal->status, 1);
  EXPECT_EQ(outcome.fatal->reason, "Ikke nok RAM");
}

TEST_F(DecodeStream, CanonicalCodesFollowTheSymbolOrderWithinALength) {
  struct Case {
    const char* name;
    std::vector<std::pair<unsigned, uint8_t>> lengths;
    std::vector<std::pair<unsigned, uint32_t>> codes;
  };
  // In the second case length 1 comes first: HrelKode 0 gets 0 and the counter shifts to 2, then
  // TabKode (0,0) gets 10 and DirekteKode 5 gets 11; the counter of 4, shifted after each of
  // lengths 2..15, ends at 0x10000.
  const Case cases[] = {
      {"two codes of length 1",
       {{format::tabSymbol(0, 0), 1}, {format::direkteSymbol(0), 1}},
       {{format::tabSymbol(0, 0), 0}, {format::direkteSymbol(0), 1}}},
      {"one of length 1 before two of length 2",
       {{format::hrelSymbol(0), 1}, {format::tabSymbol(0, 0), 2}, {format::direkteSymbol(5), 2}},
       {{format::hrelSymbol(0), 0b0}, {format::tabSymbol(0, 0), 0b10}, {format::direkteSymbol(5), 0b11}}},
      {"count class before offset class",
       {{format::tabSymbol(1, 0), 2}, {format::tabSymbol(0, 14), 2}, {format::iroSymbol(5), 2},
        {format::tabSymbol(0, 0), 2}},
       {{format::tabSymbol(0, 0), 0}, {format::tabSymbol(0, 14), 1}, {format::tabSymbol(1, 0), 2},
        {format::iroSymbol(5), 3}}},
  };
  for (const auto& c : cases) {
    SymbolLengths lengths = noCodes();
    for (auto [symbol, length] : c.lengths) lengths[symbol] = length;
    ASSERT_TRUE(decode(StreamScript(lengths).declaredLength(0).stream()).output.has_value()) << c.name;
    for (auto [symbol, code] : c.codes) EXPECT_EQ(codeTables.code[symbol], code) << c.name << " " << symbol;
    // Every set fills the code space exactly, so each trace starts with 10000 and 100.0%; the
    // first 34 characters reach the "0," of the first TabKode line.
    EXPECT_EQ(readFile("kodetre.tmp").substr(0, 34), "SISTE I KODEBOK 10000 (100.0%)\r\n0,") << c.name;
  }
}

}  // namespace
