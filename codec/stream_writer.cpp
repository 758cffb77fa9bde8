/*
 * Encodes compressed streams as bit fields, most significant bit first. BitWriter packs the fields
 * into bytes and picks the shortest length-code form for an integer. StreamWriter adds the header,
 * the code-length section, canonical codes and one emitter per symbol kind on top of it, and
 * checks every argument, throwing std::invalid_argument on misuse. Every match it emits is
 * recorded in its own history copy, so HrelKode and IROKode find the same entries a decoder would.
 * Code lengths must be taken through writeCodeLengths or useCodeLengths before symbols are
 * written; until then every length is format::kNoCode.
 */
#include "codec/stream_writer.h"

#include <stdexcept>

#include "codec/canonical_codes.h"

namespace {

// The length code's forms: prefix bits (selector and width choice), their number, field width
// and base.
struct LengthForm {
  uint32_t prefix;
  unsigned prefixBits;
  unsigned width;
  uint32_t base;
};
// Each base is the previous base plus 2 to the previous width, so the ranges follow each other
// without overlap: 20 = 4 + 2^4 and 276 = 20 + 2^8. No prefix begins another, so a reader can tell
// the forms apart.
constexpr LengthForm kLengthForms[] = {
    {0b00, 2, 2, 0},         {0b01, 2, 4, 4},          {0b100, 3, 8, 20},
    {0b101, 3, 12, 276},     {0b110, 3, 18, 4372},     {0b1110, 4, 24, 266516},
    {0b1111, 4, 32, 17043732},
};

// Takes the first form whose range holds value. When value is below a base, value - base wraps to
// a large number and fails the test. Example: for 19, form 0 fails (19 >= 4), and form 1 accepts
// (15 < 16), giving 01 followed by 1111.
const LengthForm& lengthForm(uint32_t value) {
  for (const auto& form : kLengthForms) {
    // The 32-bit form is tested by width, because shifting a 32-bit 1 by 32 is undefined.
    if (form.width == 32 || value - form.base < (uint32_t{1} << form.width)) return form;
  }
  return kLengthForms[6];
}

void require(bool condition, const char* what) {
  if (!condition) throw std::invalid_argument(what);
}

}  // namespace

// The masked field is appended below the leftover bits, and whole bytes are taken from the top.
// pending_ holds at most 7 + 32 = 39 bits, which fits its 64 bits.
void BitWriter::writeBits(uint32_t value, unsigned width) {
  require(width <= 32, "field wider than 32 bits");
  if (width == 0) return;
  uint64_t field = width == 32 ? value : value & ((uint32_t{1} << width) - 1);
  pending_ = pending_ << width | field;
  pendingBits_ += width;
  while (pendingBits_ >= 8) {
    pendingBits_ -= 8;
    bytes_.push_back(static_cast<uint8_t>(pending_ >> pendingBits_));
  }
  // Only the bits not yet flushed are kept, which keeps pending_ bounded between calls.
  pending_ &= (uint64_t{1} << pendingBits_) - 1;
}

void BitWriter::writeSmallNumber(uint32_t value) {
  require(value >= 1 && value <= 16, "small number outside 1..16");
  // 16 & 15 is 0, so 16 goes out as 0000 and 1..15 go out as themselves.
  writeBits(value & 15, 4);
}

void BitWriter::writeLengthCode(uint32_t value) {
  const LengthForm& form = lengthForm(value);
  writeBits(form.prefix, form.prefixBits);
  writeBits(value - form.base, form.width);
}

std::vector<uint8_t> BitWriter::finish() {
  // Pads with zeros to the byte boundary. For example, 36 bits get 4 zero bits, making 5 bytes.
  if (pendingBits_ > 0) writeBits(0, 8 - pendingBits_);
  std::vector<uint8_t> out;
  // The swap leaves bytes_ empty, so bitCount is 0 afterwards and the writer can start again.
  out.swap(bytes_);
  pending_ = 0;
  pendingBits_ = 0;
  return out;
}

unsigned lengthCodeBits(uint32_t value) {
  const LengthForm& form = lengthForm(value);
  return form.prefixBits + form.width;
}

SymbolLengths noCodes() {
  SymbolLengths lengths;
  lengths.fill(format::kNoCode);
  return lengths;
}

// In each offset class, sent is one past the last count class that has a code. A count field of 15
// means 16, so a run of exactly 15 is widened to 16, and its 16th entry goes out as its own
// length, kNoCode. The DirekteKode, HrelKode and IROKode lengths follow, and each is always sent.
void writeCodeLengthSection(BitWriter& bits, const SymbolLengths& lengths) {
  for (unsigned go = 0; go < format::kOffsetClasses; ++go) {
    unsigned sent = 0;
    for (unsigned ga = 0; ga < format::kCountClasses; ++ga)
      if (lengths[format::tabSymbol(ga, go)] != format::kNoCode) sent = ga + 1;
    if (sent == 15) sent = 16;  // the count 15 stands for 16 entries
    bits.writeBits(sent == 16 ? 15 : sent, 4);
    for (unsigned ga = 0; ga < sent; ++ga) bits.writeSmallNumber(lengths[format::tabSymbol(ga, go)]);
  }
  for (unsigned s = format::kFirstDirekte; s < format::kSymbolCount; ++s)
    bits.writeSmallNumber(lengths[s]);
}

StreamWriter::StreamWriter(const MatchHistory& history) : history_(history), lengths_(noCodes()) {
  // The decoder resets this index at every stream start, so the writer must index entries the same
  // way.
  history_.historyIndex = 0;
}

void StreamWriter::writeHeader(uint32_t storedChecksum, uint32_t lengde) {
  bits_.writeBits(storedChecksum, 32);
  bits_.writeLengthCode(lengde);
}

void StreamWriter::writeCodeLengths(const SymbolLengths& lengths) {
  writeCodeLengthSection(bits_, lengths);
  useCodeLengths(lengths);
}

void StreamWriter::useCodeLengths(const SymbolLengths& lengths) {
  // Every length is checked before any state changes, so a throw leaves the earlier codes in
  // place.
  for (uint8_t length : lengths) require(length >= 1 && length <= 16, "code length outside 1..16");
  lengths_ = lengths;
  codes_.fill(0);
  finalCounter_ = assignCanonicalCodes(lengths_.data(), codes_.data());
}

void StreamWriter::writeSymbol(unsigned symbol) {
  require(symbol < format::kSymbolCount, "no such symbol");
  require(lengths_[symbol] <= format::kMaxCodeLength, "symbol without a code");
  bits_.writeBits(codes_[symbol], lengths_[symbol]);
}

// Class kCountClassWithLengthCode carries count - 129 as a length code, matching the decoder's 129
// + readLengthCode(). Other classes carry count minus the class's first count, in
// kCountExtraBits[ga] bits.
void StreamWriter::writeCountExtra(unsigned ga, uint32_t count) {
  require(ga < format::kCountClasses, "no such count class");
  if (ga == format::kCountClassWithLengthCode) {
    require(count >= 129, "count below its class");
    bits_.writeLengthCode(count - 129);
    return;
  }
  require(count >= format::countClassFirst(ga) && count <= format::countClassLast(ga),
          "count outside its class");
  bits_.writeBits(count - format::countClassFirst(ga), format::kCountExtraBits[ga]);
}

void StreamWriter::writeOffsetBits(unsigned go, uint32_t offset) {
  require(go < format::kOffsetClasses, "no such offset class");
  // The offsets of class go run from offsetBase(go) + 1 upward, the same base the decoder adds to
  // its offset bits.
  uint32_t first = format::offsetBase(go) + 1;
  require(offset >= first && offset - first < (uint32_t{1} << format::offsetBits(go)),
          "offset outside its class");
  bits_.writeBits(offset - first, format::offsetBits(go));
}

void StreamWriter::writeMatchBits(uint32_t tag, uint32_t count, uint32_t offset) {
  // The count bits come before the offset bits, which is the order the decoder reads them in. The
  // record comes last, so the new entry cannot change the tag already used.
  writeCountExtra(format::tagGa(tag), count);
  writeOffsetBits(format::tagGo(tag), offset);
  history_.record(tag, offset, count);
}

void StreamWriter::writeTabKode(unsigned ga, unsigned go, uint32_t count, uint32_t offset) {
  require(ga < format::kCountClasses && go < format::kOffsetClasses, "no such TabKode");
  writeSymbol(format::tabSymbol(ga, go));
  writeMatchBits(format::tabTag(ga, go), count, offset);
}

void StreamWriter::writeMatch(uint32_t count, uint32_t offset) {
  require(count >= 2, "match shorter than 2");
  require(offset >= 1 && offset <= format::kMaxOffset, "offset outside 1..524272");
  writeTabKode(format::countClassOf(count), format::offsetClassOf(offset), count, offset);
}

// Runs 1..7 use DirekteKode run - 1 alone. Longer runs use DirekteKode 7 and a length code.
// Example: a run of 10 gives symbol 7, then the length code of 2, which is 0010.
void StreamWriter::writeDirekteKode(uint32_t run) {
  require(run >= 1, "empty literal run");
  if (run < 8) {
    writeSymbol(format::direkteSymbol(run - 1));
  } else {
    writeSymbol(format::direkteSymbol(7));
    bits_.writeLengthCode(run - 8);
  }
}

void StreamWriter::writeLiteralRun(const uint8_t* bytes, uint32_t n) {
  writeDirekteKode(n);
  for (uint32_t i = 0; i < n; ++i) bits_.writeBits(bytes[i], 8);
}

void StreamWriter::writeHrelKode(unsigned n, uint32_t count, uint32_t offset) {
  require(n < format::kHistorySize, "no such history entry");
  // The tag is read before writeMatchBits records the new match, so n refers to the history as the
  // decoder will find it.
  uint32_t tag = history_.recent(n).tag;
  writeSymbol(format::hrelSymbol(n));
  writeMatchBits(tag, count, offset);
}

void StreamWriter::writeIroKode(unsigned n, uint32_t count) {
  require(n < format::kHistorySize, "no such history entry");
  MatchEntry entry = history_.recent(n);
  writeSymbol(format::iroSymbol(n));
  // Only classes with extra bits can send a new count. A fixed-count class reuses its entry's
  // count, which is why a different count throws.
  if (format::countHasExtraBits(format::tagGa(entry.tag))) {
    writeCountExtra(format::tagGa(entry.tag), count);
  } else {
    require(count == entry.count, "IROKode count differs from a fixed-count entry");
  }
  history_.record(entry.tag, entry.offset, count);
}
