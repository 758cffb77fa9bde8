/*
 * Reads the code-length section of a stream into the shared codeTables and turns those lengths
 * into canonical codes, tracing each result to "kodetre.tmp". readCodeLengths must run before
 * assignCodes, and both must run before the decode tree is built from codeTables.
 */
#include "codec/code_tables.h"

#include "codec/bit_reader.h"
#include "codec/canonical_codes.h"
#include "platform/rtl.h"

CodeTables codeTables;

void readCodeLengths() {
  // Lengths arrive grouped by offset class, but each is stored at its tabSymbol index, so
  // canonical order follows the symbol numbers and not this reading order.
  for (unsigned go = 0; go < format::kOffsetClasses; ++go) {
    uint32_t count = readBits(4);
    // With a count of 3, count classes 0..2 each read a small number and every later class of the
    // group gets kNoCode.
    if (count == 15) count = 16;
    for (unsigned ga = 0; ga < format::kCountClasses; ++ga) {
      codeTables.length[format::tabSymbol(ga, go)] =
          static_cast<uint8_t>(ga < count ? readSmallNumber() : format::kNoCode);
    }
  }
  for (unsigned s = format::kFirstDirekte; s < format::kSymbolCount; ++s)
    codeTables.length[s] = static_cast<uint8_t>(readSmallNumber());
}

namespace {

// The code table of the latest stream. A file that cannot be opened is skipped: the traces are
// a debugging aid and never stop decoding.
void writeCodeTree(uint32_t finalCounter) {
  rtl::File* file = rtl::fileOpen("kodetre.tmp", "wt");
  if (!file) return;
  // The percentage is the share of the code space the codes fill: 0x10000 prints 100.0 and 0x8000
  // prints 50.0.
  rtl::filePrintf(file, "SISTE I KODEBOK %X (%4.1f%%)\n", finalCounter, finalCounter * 100.0 / 65536);
  for (unsigned go = 0; go < format::kOffsetClasses; ++go) {
    for (unsigned ga = 0; ga < format::kCountClasses; ++ga) {
      unsigned s = format::tabSymbol(ga, go);
      rtl::filePrintf(file, "%u,%u : %u #%u\n", ga, go, codeTables.code[s], codeTables.length[s]);
    }
  }
  // DirekteKode 0..7, HrelKode 0..5, IROKode 0..5, each numbered within its class.
  const unsigned classStart[] = {format::kFirstDirekte, format::kFirstHrel, format::kFirstIro,
                                 format::kSymbolCount};
  for (unsigned c = 0; c < 3; ++c) {
    for (unsigned s = classStart[c]; s < classStart[c + 1]; ++s)
      rtl::filePrintf(file, "%u : %u #%u\n", s - classStart[c], codeTables.code[s], codeTables.length[s]);
  }
  rtl::fileClose(file);
}

}  // namespace

// The trace is written once the codes are final, so it shows exactly the codes that buildTree will
// insert.
uint32_t assignCodes() {
  uint32_t finalCounter = assignCanonicalCodes(codeTables.length, codeTables.code);
  writeCodeTree(finalCounter);
  return finalCounter;
}
