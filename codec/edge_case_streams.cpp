/*
 * Assembles the edge cases the decoder is checked against. Each case names one or more streams,
 * which are decoded in order in one process, and gives the expected result of each: output bytes,
 * none, or a fatal stop with its reason. StreamScript writes each stream from its steps and, for
 * decodes(), also supplies the bytes those steps should produce. The cases come in three groups
 * (literal runs and matches, the match history, and header and code-table edges), which edgeCases
 * concatenates.
 */
#include "codec/edge_case_streams.h"

#include "codec/decoder_testing.h"
#include "codec/stream_script.h"

namespace decoder_testing {

namespace {

// These are the reasons the decoder passes to fatalStop, and each is compared word for word with
// the stop that was caught.
constexpr const char* kTooShort = "For kort komprimert fil";
constexpr const char* kNoCode = "Funnet NULL i kode-treet";
constexpr const char* kTaken = "Endenode er ikke NULL!";
constexpr const char* kUnderflow = "For stor offset bakover: underflyt i buffer";
constexpr const char* kOverflow = "FEIL i antall direkte byte: overflyt i buffer";

Expected output(const std::vector<uint8_t>& bytes) { return {Expected::Output, bytes, ""}; }
Expected output(const std::string& text) { return output(bytesOf(text)); }
Expected none() { return {Expected::None, {}, ""}; }
Expected fatal(const char* reason) { return {Expected::Fatal, {}, reason}; }

// A one-stream case whose expected output is what the script's steps make.
EdgeCase decodes(const std::string& name, const StreamScript& script) {
  return {name, {script.stream()}, {output(script.expectedOutput())}};
}
EdgeCase one(const std::string& name, const StreamScript& script, Expected expected) {
  return {name, {script.stream()}, {expected}};
}

// Any 256 consecutive positions give distinct bytes because 37 is odd: 0 gives 11, 1 gives 48 and
// 2 gives 85. A copy taken from a wrong offset therefore changes the output.
std::vector<uint8_t> distinctBytes(size_t n) {
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(i * 37 + 11);
  return out;
}

// Every symbol not listed has no code, so only the listed symbols enter the tree.
SymbolLengths only(std::initializer_list<std::pair<unsigned, uint8_t>> codes) {
  SymbolLengths lengths = noCodes();
  for (auto [symbol, length] : codes) lengths[symbol] = length;
  return lengths;
}

void addLiteralsAndMatches(std::vector<EdgeCase>& cases) {
  const SymbolLengths all = allSymbols();
  {
    StreamScript s(all);
    // The run is written as raw bits, so the checksum and the declared length of its 14 bytes are
    // set by hand.
    s.symbol(format::direkteSymbol(7)).bits(0b010010, 6);
    for (char c : std::string("abcdefghijklmn")) s.bits(static_cast<uint8_t>(c), 8);
    s.storedChecksum(StreamChecksum(reinterpret_cast<const uint8_t*>("abcdefghijklmn"), 14))
        .declaredLength(14);
    cases.push_back(one("DirekteKode 7 with length code 01 0010 is a run of 14", s,
                        output("abcdefghijklmn")));
  }
  // After "uvwxyz" iUko is 6, so 6 back is the "u", and the copy adds "uv".
  cases.push_back(one("TabKode (0,0) with offset field 0101 copies 2 bytes from 6 back",
                      StreamScript(all).literals("uvwxyz").tab(0, 0, 2, 6), output("uvwxyzuv")));
  cases.push_back(decodes("TabKode (12,3) reads 4 count bits, then 7 offset bits",
                          StreamScript(all).literals(distinctBytes(200)).tab(12, 3, 26, 190)));
  cases.push_back(decodes("literal runs of every short length and long runs",
                          StreamScript(all).literals("a").literals("bc").literals("def")
                              .literals("ghij").literals("klmno").literals("pqrstu")
                              .literals("vwxyzAB").literals("CDEFGHIJ").literals(distinctBytes(300))));
  cases.push_back(decodes("every count class and the far offset classes",
                          StreamScript(all).literals(distinctBytes(2000)).match(2, 1).match(12, 7)
                              .match(13, 17).match(16, 48).match(17, 49).match(32, 112)
                              .match(33, 113).match(64, 240).match(65, 241).match(128, 496)
                              .match(129, 497).match(4500, 1008).match(300, 2032)));
  // Offset 1 after "x" repeats it five times; offset 3 after "abc" copies ten bytes, each from
  // three back, giving "abcabcabca".
  cases.push_back(one("overlapping copies repeat the last offset bytes",
                      StreamScript(all).literals("x").match(5, 1).literals("abc").match(10, 3),
                      output("xxxxxxabcabcabcabca")));
  // At iUko 4 an offset of 4 points at byte 0, the furthest back a copy may reach.
  cases.push_back(one("an offset equal to iUko copies from the first byte",
                      StreamScript(all).literals("abcd").tab(0, 0, 2, 4), output("abcdab")));
  cases.push_back(one("an offset one beyond iUko is an underflow",
                      StreamScript(all).literals("abcd").tab(0, 0, 2, 5).declaredLength(6),
                      fatal(kUnderflow)));
  // "abc" plus a three-byte copy makes 6 bytes, and "xyz" brings iUko to exactly 9.
  cases.push_back(one("a literal run ending exactly at lengde",
                      StreamScript(all).literals("abc").match(3, 3).literals("xyz"),
                      output("abcabcxyz")));
  // The same six bytes followed by four literals would reach 10 against a lengde of 9.
  cases.push_back(one("a literal run one byte beyond lengde is an overflow",
                      StreamScript(all).literals("abc").match(3, 3).literals("wxyz").declaredLength(9),
                      fatal(kOverflow)));
  // The run is so long that adding it to iUko 4 would wrap the position, yet the check still
  // reports an overflow.
  cases.push_back(one("a literal run so long that the position would wrap is an overflow",
                      StreamScript(all).literals("abcd").symbol(format::direkteSymbol(7))
                          .lengthCode(0xFFFFFFFF - 8 - 1).declaredLength(100),
                      fatal(kOverflow)));
  // A copy that passes lengde is not a fatal stop: the loop ends with iUko at 14, past lengde 8,
  // and decodeStream gives nothing.
  cases.push_back(one("a match running past lengde gives none",
                      StreamScript(all).literals("abcd").match(10, 4).declaredLength(8), none()));
  // With this class-15 count the loop ends at once and the stream gives none; the literals written
  // after it are never reached.
  cases.push_back(one("a match count near 2^32 ends the stream instead of wrapping",
                      StreamScript(all).literals("ab").symbol(format::tabSymbol(15, 0))
                          .lengthCode(0xFFFFFFFF - 129).bits(0, 4).literals("cd").declaredLength(10),
                      none()));
  // This count is one above the case before and wraps to 0, so nothing is copied and the literal
  // "c" completes the three bytes.
  cases.push_back(one("a class-15 count that wraps to 0 copies nothing",
                      StreamScript(all).literals("ab").symbol(format::tabSymbol(15, 0))
                          .lengthCode(0xFFFFFFFF - 128).bits(0, 4).literals("c").declaredLength(3),
                      output("abc")));
  // Offset 1 repeats the "c" four times, which gives "abccccc", and the nine bytes that follow are
  // left unread.
  cases.push_back(one("trailing bytes after the stream are not read",
                      StreamScript(all).literals("abc").match(4, 1).trailing(9), output("abccccc")));
}

void addHistory(std::vector<EdgeCase>& cases) {
  const SymbolLengths all = allSymbols();
  // HrelKode 0 takes the classes (12,3) of the latest match and gives them a new count of 32 and
  // an offset of 240.
  cases.push_back(decodes("HrelKode 0 after (12,3) reads 4 and 7 bits and keeps the tag",
                          StreamScript(all).literals(distinctBytes(300)).tab(12, 3, 20, 150)
                              .hrel(0, 32, 240).iro(0, 25)));
  // IROKode 0 copies the 7 bytes again without reading any bits, and the "!" after it shows that
  // the bit position is still right.
  cases.push_back(decodes("IROKode after a fixed-count match copies it again, reading nothing",
                          StreamScript(all).literals(distinctBytes(300)).tab(5, 4, 7, 300).iro(0, 7)
                              .literals("!")));
  // Each IROKode reads its own 5-bit count, here 64 and then 33.
  cases.push_back(decodes("IROKode after a class-13 match reads 5 bits for a new count",
                          StreamScript(all).literals(distinctBytes(100)).tab(13, 2, 40, 60).iro(0, 64)
                              .iro(0, 33)));
  cases.push_back(decodes("IROKode after a class-15 match reads a length code",
                          StreamScript(all).literals(distinctBytes(100)).tab(15, 2, 130, 60)
                              .iro(0, 5000)));
  // Six matches, each followed by a literal, fill the history; the cases below extend copies of
  // this script.
  StreamScript six(all);
  six.literals(distinctBytes(64));
  for (uint32_t offset : {3u, 7u, 20u, 33u, 50u, 64u}) six.match(4, offset).literals("-");
  // IROKode 5 reaches back to the oldest of the six matches, the one with offset 3.
  cases.push_back(decodes("after six matches IROKode 5 names the first", StreamScript(six).iro(5, 4)));
  cases.push_back(decodes("after six matches HrelKode 5 takes the first one's classes",
                          StreamScript(six).hrel(5, 4, 9)));
  // Once the seventh match is added, index 5 names the match with offset 7, because the first has
  // been pushed out.
  cases.push_back(decodes("a seventh match pushes the first out",
                          StreamScript(six).match(2, 9).iro(5, 4).hrel(5, 4, 30)));
  cases.push_back(decodes("literal runs do not shift the history",
                          StreamScript(all).literals("abcdefgh").match(3, 5).literals("XYZ").iro(0, 3)
                              .literals("Q").iro(1, 3)));
  // With an empty history the first IROKode copies nothing; HrelKode 0 reads as (0,0) and copies
  // "ab" from 2 back, and the last IROKode repeats it, which gives "ababab".
  cases.push_back(one("before any match IROKode copies nothing and HrelKode reads as (0,0)",
                      StreamScript(all).literals("ab").iro(0, 0).hrel(0, 2, 2).iro(0, 2),
                      output("ababab")));

  // Two streams in one process: the history entries carry over, historyIndex starts at 0.
  StreamScript first(all);
  // TabKode (1,0) copies "abc" from 6 back and leaves that match in the history.
  first.literals("abcdef").tab(1, 0, 3, 6);
  // carried hands the second script the history the first one leaves, so offset 6 applied to
  // "uvwxyz" yields "uvw".
  StreamScript second = StreamScript(all).carried(first.historyAfter());
  second.literals("uvwxyz").iro(5, 3);
  cases.push_back({"IROKode 5 at the start of a second stream takes the first stream's match",
                   {first.stream(), second.stream()},
                   {output("abcdefabc"), output("uvwxyzuvw")}});
  StreamScript firstHrel(all);
  firstHrel.literals(distinctBytes(80)).tab(13, 2, 40, 60);
  StreamScript secondHrel = StreamScript(all).carried(firstHrel.historyAfter());
  secondHrel.literals(distinctBytes(120)).hrel(5, 50, 100).iro(0, 40);
  cases.push_back({"HrelKode in a second stream uses the classes of the first stream's match",
                   {firstHrel.stream(), secondHrel.stream()},
                   {output(firstHrel.expectedOutput()), output(secondHrel.expectedOutput())}});
}

void addHeaderAndCodes(std::vector<EdgeCase>& cases) {
  const SymbolLengths all = allSymbols();
  // An empty vector is still passed as a present pointer with length 0, so it gets past the null
  // check and fails as too short.
  cases.push_back({"an empty stream is too short", {{}}, {fatal(kTooShort)}});
  {
    std::vector<uint8_t> truncated = StreamScript(all).literals("abc").stream();
    truncated.resize(20);  // inside the code-length section
    cases.push_back({"a stream ending inside the code lengths is too short", {truncated},
                     {fatal(kTooShort)}});
  }
  {
    std::vector<uint8_t> truncated = StreamScript(all).literals(distinctBytes(40)).stream();
    truncated.resize(truncated.size() - 2);  // inside the literal bytes
    cases.push_back({"a stream ending inside a literal run is too short", {truncated},
                     {fatal(kTooShort)}});
  }
  // One "z" and a single match of 29,999,999 at offset 1 fill the largest declared length that is
  // accepted.
  cases.push_back(one("a declared length of 30,000,000 is accepted",
                      StreamScript(all).literals("z").match(29999999, 1),
                      output(std::vector<uint8_t>(30000000, 'z'))));
  {
    // The stream holds only a 32-bit zero field and the length. The length check comes right after
    // the header, before any code length is read, so the result is none rather than too short.
    BitWriter header;
    header.writeBits(0, 32);
    header.writeLengthCode(30000001);
    cases.push_back({"a declared length of 30,000,001 gives none", {header.finish()}, {none()}});
  }
  cases.push_back(one("a wrong stored checksum gives none",
                      StreamScript(all).literals("abc").storedChecksum(0xB4097CB7), none()));
  cases.push_back(one("a declared length of 0 gives an empty buffer",
                      StreamScript(noCodes()).declaredLength(0), output("")));
  // The trailing byte gives the walk a bit to read, so it fails at the root's missing child and
  // not at the end of the input.
  cases.push_back(one("without any code the first symbol finds none",
                      StreamScript(noCodes()).declaredLength(1).trailing(1), fatal(kNoCode)));

  // Count class 15 is the sixteenth of its group, so its offset class must send all 16 lengths.
  cases.push_back(decodes("a group count of 15 sends 16 lengths",
                          StreamScript(only({{format::tabSymbol(15, 3), 1}, {format::direkteSymbol(7), 1}}))
                              .literals(distinctBytes(120)).tab(15, 3, 140, 113)));
  cases.push_back(decodes("a group of exactly 15 lengths",
                          StreamScript(only({{format::tabSymbol(14, 2), 1}, {format::direkteSymbol(7), 1}}))
                              .literals(distinctBytes(60)).tab(14, 2, 70, 50)));
  // With codes for DirekteKode only, every offset class sends a count of 0 and all TabKode lengths
  // are kNoCode.
  cases.push_back(one("no TabKode at all: every group count is 0",
                      StreamScript(only({{format::direkteSymbol(0), 1}, {format::direkteSymbol(1), 1}}))
                          .literals("a").literals("bc"),
                      output("abc")));
  {
    SymbolLengths lengths = only({{format::hrelSymbol(0), 1}, {format::tabSymbol(0, 0), 2},
                                  {format::direkteSymbol(5), 2}});
    StreamScript s(lengths);
    // 11: DirekteKode 5, six bytes; 10: TabKode (0,0) with offset field 0101 (6 back);
    // 0: HrelKode 0 (tag of (0,0)) with offset field 0011 (4 back: "ef").
    s.bits(0b11, 2);
    for (char c : std::string("abcdef")) s.bits(static_cast<uint8_t>(c), 8);
    s.bits(0b10, 2).bits(0b0101, 4).bits(0b0, 1).bits(0b0011, 4);
    std::string text = "abcdefabef";
    s.declaredLength(10).storedChecksum(StreamChecksum(reinterpret_cast<const uint8_t*>(text.data()), 10));
    cases.push_back(one("HrelKode 0 gets bit 0, TabKode (0,0) 10 and DirekteKode 5 11", s, output(text)));
  }
  // DirekteKode 0 alone gets code 0, so after the run a 1 bit meets the root's missing right
  // child.
  cases.push_back(one("a free bit pattern in an incomplete code finds no code",
                      StreamScript(only({{format::direkteSymbol(0), 1}})).literals("a").bits(1, 1)
                          .declaredLength(2),
                      fatal(kNoCode)));
  // The counter gives the codes 0, 1 and 2; the third is inserted by its single low bit, 0, and so
  // ends on the first code's leaf.
  cases.push_back(one("three codes of length 1: the third takes the first one's place",
                      StreamScript(only({{format::tabSymbol(0, 0), 1}, {format::tabSymbol(0, 1), 1},
                                         {format::tabSymbol(0, 2), 1}})).declaredLength(1),
                      fatal(kTaken)));
  // Length 1 comes first, so DirekteKode 0 gets code 0 and the TabKode codes are 10, 11, 100 and
  // 101. These are inserted first, 100 and 101 by their low bits 00 and 01, which creates the
  // root's left node, and there the 1-bit code 0 ends.
  cases.push_back(one("a code that is a prefix of one inserted before it",
                      StreamScript(only({{format::tabSymbol(0, 0), 2}, {format::tabSymbol(0, 1), 2},
                                         {format::tabSymbol(0, 2), 2}, {format::tabSymbol(0, 3), 2},
                                         {format::direkteSymbol(0), 1}})).declaredLength(1),
                      fatal(kTaken)));
  // DirekteKode 0 gets code 100, inserted by its low bits 00 below the leaf of TabKode (0,0):
  // no error, and the walk stops at that leaf, so the bits 0 0000 are a match, not a literal.
  cases.push_back(one("a code below a shorter code's leaf is never reached",
                      StreamScript(only({{format::tabSymbol(0, 0), 1}, {format::tabSymbol(0, 1), 1},
                                         {format::direkteSymbol(0), 2}}))
                          .bits(0, 1).bits(0, 4).declaredLength(2),
                      fatal(kUnderflow)));
}

}  // namespace

std::vector<EdgeCase> edgeCases() {
  std::vector<EdgeCase> cases;
  addLiteralsAndMatches(cases);
  addHistory(cases);
  addHeaderAndCodes(cases);
  return cases;
}

}  // namespace decoder_testing
