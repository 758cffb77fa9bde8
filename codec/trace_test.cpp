/*
 * Checks the three text files a decode leaves in the working folder: dekom.tmp, a trace of every
 * bit read mixed with decoder messages; kodetx.tmp, the end-of-stream checks; and kodetre.tmp, the
 * code table of the latest stream. Expected contents are compared byte for byte, CRLF endings
 * included. dekom.tmp and kodetx.tmp grow with each decode while kodetre.tmp is rewritten.
 * traceState.traceCount lasts from one decode to the next, so the record cap holds across streams
 * and counts records even with no trace file open.
 */
#include "codec/trace.h"

#include <gtest/gtest.h>

#include <map>

#include "codec/decoder_testing.h"
#include "codec/stream_script.h"

namespace {

using namespace decoder_testing;

class TraceFiles : public DecoderTest {};

// A small stream with every kind of symbol. Codes: TabKode (11,0) 00, DirekteKode 2 01,
// HrelKode 0 10, IROKode 0 11. Symbols: DirekteKode 2 "abc"; TabKode (11,0) count 13 offset 3;
// HrelKode 0 count 14 offset 2; IROKode 0 count 15.
const std::vector<uint8_t> kSmallStream = {
    0x96, 0xa3, 0x41, 0xe3, 0x83, 0x38, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40,
    0x00, 0x00, 0x40, 0x00, 0x00, 0xb0, 0xb1, 0x31, 0x81, 0x48, 0xf0};
// Traced from the symbols above: "abc" gives 3 bytes. The TabKode copy of 13 from 3 back overlaps
// itself and repeats "abc" to 16 bytes ending in "a". The HrelKode copy of 14 from 2 back repeats
// "ca" to 30 bytes. The IROKode count of 15 runs with offset 2 again, as the trace's "#15,
// offset=2" shows, and reaches the 45 bytes the summary checks.
const char kSmallOutput[] = "abcabcabcabcabcacacacacacacacacacacacacacacac";

// Four codes of length 2 each take a quarter of the code space, so together they fill it; this is
// why the code table reports 10000 (100.0%).
SymbolLengths smallStreamLengths() {
  SymbolLengths lengths = noCodes();
  lengths[format::tabSymbol(11, 0)] = 2;
  lengths[format::direkteSymbol(2)] = 2;
  lengths[format::hrelSymbol(0)] = 2;
  lengths[format::iroSymbol(0)] = 2;
  return lengths;
}

// Decoder messages are written between read records without their own line break, so some records
// follow a message on the same line. The literal is split after \xE5 because a hex escape would
// otherwise take in the following f.
const std::string kSmallStreamTrace =
    "          ..(       0,  #0: 0) leser #32 bit: kode 96A341E3\r\n"
    "          ..(       0,  #0: 4) leser #2 bit: kode 2\r\n"
    "          ..( CE00000,  #30: 8) leser #1 bit: kode 0\r\n"
    "          ..(19C00000,  #29: 8) leser #8 bit: kode 19\r\n"
    "INFLATE: Lengde p\xE5" " fil: 45 byte, CRC=96A341E3\r\n"
    "          ..(C0000000,  #21: 8) leser #4 bit: kode C\r\n"
    "          ..(       0,  #17: 8) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #13: 8) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #9: 8) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #5: 8) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #1: 8) leser #4 bit: kode 0\r\n"
    "          ..(      20,  #29: 12) leser #4 bit: kode 0\r\n"
    "          ..(     200,  #25: 12) leser #4 bit: kode 0\r\n"
    "          ..(    2000,  #21: 12) leser #4 bit: kode 0\r\n"
    "          ..(   20000,  #17: 12) leser #4 bit: kode 0\r\n"
    "          ..(  200000,  #13: 12) leser #4 bit: kode 0\r\n"
    "          ..( 2000000,  #9: 12) leser #4 bit: kode 0\r\n"
    "          ..(20000000,  #5: 12) leser #4 bit: kode 2\r\n"
    "          ..(       0,  #1: 12) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #29: 16) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #25: 16) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #21: 16) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #17: 16) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #13: 16) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #9: 16) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #5: 16) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #1: 16) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #29: 20) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #25: 20) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #21: 20) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #17: 20) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #13: 20) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #9: 20) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #5: 20) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #1: 20) leser #4 bit: kode 2\r\n"
    "          ..(     200,  #29: 24) leser #4 bit: kode 0\r\n"
    "          ..(    2000,  #25: 24) leser #4 bit: kode 0\r\n"
    "          ..(   20000,  #21: 24) leser #4 bit: kode 0\r\n"
    "          ..(  200000,  #17: 24) leser #4 bit: kode 0\r\n"
    "          ..( 2000000,  #13: 24) leser #4 bit: kode 0\r\n"
    "          ..(20000000,  #9: 24) leser #4 bit: kode 2\r\n"
    "          ..(       0,  #5: 24) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #1: 24) leser #4 bit: kode 0\r\n"
    "          ..(   20000,  #29: 28) leser #4 bit: kode 0\r\n"
    "          ..(  200000,  #25: 28) leser #4 bit: kode 0\r\n"
    "          ..( 2000000,  #21: 28) leser #4 bit: kode 0\r\n"
    "          ..(20000000,  #17: 28) leser #4 bit: kode 2\r\n"
    "          ..(       0,  #13: 28) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #9: 28) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #5: 28) leser #4 bit: kode 0\r\n"
    "          ..(       0,  #1: 28) leser #4 bit: kode 0\r\n"
    "          ..( 5858988,  #29: 32) leser #4 bit: kode 0\r\n"
    " * START DEKODING\r\n"
    "          ..(58589880,  #25: 32) leser #1 bit: kode 0\r\n"
    "          ..(B0B13100,  #24: 32) leser #1 bit: kode 1\r\n"
    " *** EN : type=2802, iUko=0   :: DirekteKode   #3\r\n"
    "          ..(61626200,  #23: 32) leser #8 bit: kode 61\r\n"
    "          ..(62620000,  #15: 32) leser #8 bit: kode 62\r\n"
    "          ..(62000000,  #7: 32) leser #8 bit: kode 63\r\n"
    "          ..( 291E000,  #23: 35) leser #1 bit: kode 0\r\n"
    "          ..( 523C000,  #22: 35) leser #1 bit: kode 0\r\n"
    " *** EN : type=18B0, iUko=3   ::           ..( A478000,  #21: 35) leser #2 bit: kode 0\r\n"
    "          ..(291E0000,  #19: 35) leser #4 bit: kode 2\r\n"
    "TabKode [B,0] #13, bitIO=4, offset=3\r\n"
    "          ..(91E00000,  #15: 35) leser #1 bit: kode 1\r\n"
    "          ..(23C00000,  #14: 35) leser #1 bit: kode 0\r\n"
    " *** EN : type=4800, iUko=16  :: \r\n"
    " HrelKode 0 -> 18B0  ...                      ..(47800000,  #13: 35) leser #2 bit: kode 1\r\n"
    "          ..(1E000000,  #11: 35) leser #4 bit: kode 1\r\n"
    "TabKode [B,0] #14, bitIO=4, offset=2\r\n"
    "          ..(E0000000,  #7: 35) leser #1 bit: kode 1\r\n"
    "          ..(C0000000,  #6: 35) leser #1 bit: kode 1\r\n"
    " *** EN : type=8800, iUko=30  :: \r\n"
    " IROKode 0 ==> 18B0  ...                    ..(80000000,  #5: 35) leser #2 bit: kode 2\r\n"
    "#15, offset=2\r\n";

// Three checks: decoded against declared length, compressed bytes consumed against the 35 bytes of
// kSmallStream, and computed against stored CRC, here in decimal: 2527281635 is 0x96A341E3, the
// first value the trace reads.
const std::string kSmallStreamSummary =
    "\r\n*** FERDIG DEKODET? *** iUko=lengde=45=45 ?\r\n"
    "*** antBitIPre = 3, indKompr=lenKompr=35=35 ?\r\n"
    "*** crc = 2527281635 == 2527281635 (lagret) ?\r\n";

// The code table of the small stream; `carried` gives the code cells left by an earlier stream
// for the symbols without a code.
std::string codeTree(const char* firstLine, const std::map<std::string, std::string>& lines) {
  std::string text = firstLine;
  auto line = [&](const std::string& key, const std::string& otherwise) {
    auto it = lines.find(key);
    text += (it != lines.end() ? it->second : otherwise) + "\r\n";
  };
  // Tab cells come first, with ga running fastest inside go, so cell "11,0" is the twelfth line
  // after the header. A cell missing from lines gets "<key> : 0 #16".
  for (unsigned go = 0; go < 15; ++go)
    for (unsigned ga = 0; ga < 16; ++ga) {
      std::string key = std::to_string(ga) + "," + std::to_string(go);
      line(key, key + " : 0 #16");
    }
  for (const char* kind : {"D", "H", "I"}) {
    // There are eight DirekteKode cells, then six each for HrelKode and IROKode; their default
    // text drops the kind letter that the key carries.
    unsigned n = kind[0] == 'D' ? 8 : 6;
    for (unsigned i = 0; i < n; ++i) line(kind + std::to_string(i), std::to_string(i) + " : 0 #16");
  }
  return text;
}

TEST_F(TraceFiles, SmallStreamWritesAllThreeFilesByteForByte) {
  // The stream writer makes the same bytes from the same steps.
  StreamScript script(smallStreamLengths());
  script.literals("abc").tab(11, 0, 13, 3).hrel(0, 14, 2).iro(0, 15);
  // The bytes must match before anything else is checked, so the expected files belong to steps
  // the writer can reproduce.
  ASSERT_EQ(script.stream(), kSmallStream);

  auto outcome = decode(kSmallStream);
  ASSERT_TRUE(outcome.output.has_value()) << describe(outcome);
  EXPECT_EQ(*outcome.output, bytesOf(kSmallOutput));
  EXPECT_EQ(readFile("dekom.tmp"), kSmallStreamTrace);
  EXPECT_EQ(readFile("kodetx.tmp"), kSmallStreamSummary);
  // An overridden cell reads value : code #length. The four symbols get codes 0 to 3 of length 2,
  // matching 00, 01, 10 and 11 in the stream comment.
  EXPECT_EQ(readFile("kodetre.tmp"),
            codeTree("SISTE I KODEBOK 10000 (100.0%)\r\n",
                     {{"11,0", "11,0 : 0 #2"}, {"D2", "2 : 1 #2"}, {"H0", "0 : 2 #2"}, {"I0", "0 : 3 #2"}}));

  // A second run in the same folder appends to dekom.tmp and kodetx.tmp; kodetre.tmp shows the
  // latest stream only, with the code cells of symbols without a code left from the first.
  SymbolLengths literalsOnly = noCodes();
  literalsOnly[format::direkteSymbol(0)] = 1;
  literalsOnly[format::direkteSymbol(1)] = 1;
  std::vector<uint8_t> second = StreamScript(literalsOnly).literals("z").stream();
  ASSERT_TRUE(decode(second).output.has_value());
  // The first run's trace is still the prefix and more follows, so the second decode appended to
  // the file.
  EXPECT_EQ(readFile("dekom.tmp").substr(0, kSmallStreamTrace.size()), kSmallStreamTrace);
  EXPECT_GT(readFile("dekom.tmp").size(), kSmallStreamTrace.size());
  EXPECT_EQ(readFile("kodetx.tmp").substr(0, kSmallStreamSummary.size()), kSmallStreamSummary);
  // D2, H0 and I0 keep their code values 1, 2 and 3 from the first stream but show length 16, the
  // length of a cell without a code. Cell 11,0 looks like the default again because its old value
  // was 0.
  EXPECT_EQ(readFile("kodetre.tmp"),
            codeTree("SISTE I KODEBOK 10000 (100.0%)\r\n",
                     {{"D0", "0 : 0 #1"}, {"D1", "1 : 1 #1"}, {"D2", "2 : 1 #16"}, {"H0", "0 : 2 #16"},
                      {"I0", "0 : 3 #16"}}));
}

TEST_F(TraceFiles, AnIncompleteCodeShowsItsShareOfTheCodeSpace) {
  SymbolLengths half = noCodes();
  half[format::direkteSymbol(0)] = 1;
  ASSERT_TRUE(decode(StreamScript(half).literals("a").stream()).output.has_value());
  // A single code of length 1 covers half the code space: 8000 of the full 10000 in hex, shown as
  // 50.0%.
  EXPECT_EQ(readFile("kodetre.tmp"), codeTree("SISTE I KODEBOK 8000 (50.0%)\r\n", {{"D0", "0 : 0 #1"}}));
}

TEST_F(TraceFiles, TheCapIsCrossedInsideAStreamAndHoldsForLaterStreams) {
  traceState.traceCount = kTraceRecordCap - 3;  // records 499,998 to 500,000 are still written
  // Output stops partway through the second read line, after its "leser #2 bit: " part, so one
  // record can be less than a whole line.
  const std::string firstThree =
      "          ..(       0,  #0: 0) leser #32 bit: kode 96A341E3\r\n"
      "          ..(       0,  #0: 4) leser #2 bit: ";
  ASSERT_TRUE(decode(kSmallStream).output.has_value());
  EXPECT_EQ(readFile("dekom.tmp"), firstThree);
  EXPECT_EQ(traceState.traceCount, kTraceRecordCap);
  ASSERT_TRUE(decode(kSmallStream).output.has_value());
  EXPECT_EQ(readFile("dekom.tmp"), firstThree);  // nothing more
  // The cap does not limit the summary file: it gets one summary for each successful decode.
  EXPECT_EQ(readFile("kodetx.tmp"), kSmallStreamSummary + kSmallStreamSummary);
}

TEST_F(TraceFiles, RecordsAreCountedWithoutATraceStream) {
  // Decoding without dekom.tmp still counts its records toward the cap.
  traceState.traceCount = kTraceRecordCap - 100;  // fewer than the small stream makes
  traceState.traceStream = nullptr;
  {
    ThrowOnFatalStop throwOnFatalStop;
    // decodeStream is called directly so that traceStream stays null for the whole decode.
    ASSERT_NE(decodeStream(kSmallStream.data(), static_cast<uint32_t>(kSmallStream.size())), nullptr);
  }
  // Because the cap is reached here, the later decode through decode() adds nothing to dekom.tmp.
  EXPECT_EQ(traceState.traceCount, kTraceRecordCap);
  EXPECT_TRUE(decode(kSmallStream).output.has_value());
  EXPECT_EQ(readFile("dekom.tmp"), "");
}

TEST_F(TraceFiles, UnderflowIsWrittenBeforeTheStop) {
  SymbolLengths lengths = allSymbols();
  // After the four literals, a copy from 5 back reaches before the start of the output. The
  // declared length 6 is the 4 literals plus the count 2, so only the offset is at fault.
  auto outcome = decode(StreamScript(lengths).literals("abcd").tab(0, 0, 2, 5).declaredLength(6).stream());
  ASSERT_TRUE(outcome.fatal.has_value());
  std::string trace = readFile("dekom.tmp");
  const std::string tail = "TabKode [0,0] #2, bitIO=4, offset=5\r\nFor stor offset bakover: underflyt i buffer";
  ASSERT_GE(trace.size(), tail.size());
  EXPECT_EQ(trace.substr(trace.size() - tail.size()), tail);
  EXPECT_FALSE(std::filesystem::exists("kodetx.tmp"));  // a fatal stop writes no summary
}

TEST_F(TraceFiles, AnOverlongDeclaredLengthLeavesOnlyTheHeaderReads) {
  // The stream holds only a header: the stored 32-bit checksum, a length code for 30000001 and 16
  // spare bits, with no symbols after them.
  BitWriter bits;
  bits.writeBits(0x01020304, 32);
  bits.writeLengthCode(30000001);  // 11 1 1 and 32 bits
  bits.writeBits(0xFFFF, 16);
  std::vector<uint8_t> stream = bits.finish();
  EXPECT_TRUE(decode(stream).isNone());
  // Only five reads are traced: the checksum, printed without a leading zero, the three prefix
  // reads of the length code and its 32 bits.
  EXPECT_EQ(readFile("dekom.tmp"),
            "          ..(       0,  #0: 0) leser #32 bit: kode 1020304\r\n"
            "          ..(       0,  #0: 4) leser #2 bit: kode 3\r\n"
            "          ..(C0316C98,  #30: 8) leser #1 bit: kode 1\r\n"
            "          ..(8062D930,  #29: 8) leser #1 bit: kode 1\r\n"
            "          ..(  C5B260,  #28: 8) leser #32 bit: kode C5B26D\r\n");
  EXPECT_FALSE(std::filesystem::exists("kodetre.tmp"));
  EXPECT_FALSE(std::filesystem::exists("kodetx.tmp"));
  EXPECT_EQ(decodedLength(), 30000001u);
}

TEST_F(TraceFiles, FilesThatCannotBeOpenedAreSkipped) {
  // Folders in the way: none of the three files can be opened; decoding goes on.
  for (const char* name : {"dekom.tmp", "kodetre.tmp", "kodetx.tmp"}) std::filesystem::create_directory(name);
  auto outcome = decode(kSmallStream);
  ASSERT_TRUE(outcome.output.has_value()) << describe(outcome);
  EXPECT_EQ(*outcome.output, bytesOf(kSmallOutput));
}

}  // namespace
