#include "codec/decode_stream.h"

#include "codec/bit_reader.h"
#include "codec/code_tables.h"
#include "codec/decode_tree.h"
#include "codec/fast_symbol_decoder.h"
#include "codec/stream_checksum.h"
#include "codec/stream_format.h"
#include "codec/symbol_decoder.h"
#include "codec/trace.h"
#include "platform/rtl.h"
#include "support/memory.h"

DecoderSettings decoderSettings;

namespace {

// Three summary lines appended to "kodetx.tmp" for every stream that got through its loop. A
// file that cannot be opened is skipped: the traces never stop decoding.
void writeSummary(uint32_t checksum, uint32_t storedChecksum) {
  rtl::File* file = rtl::fileOpen("kodetx.tmp", "at");
  if (!file) return;
  rtl::filePrintf(file, "\n*** FERDIG DEKODET? *** iUko=lengde=%u=%u ?\n", decoderOutput.iUko,
                  decoderOutput.lengde);
  rtl::filePrintf(file, "*** antBitIPre = %u, indKompr=lenKompr=%u=%u ?\n", bitReader.antBitIPre,
                  bitReader.indKompr, bitReader.lenKompr);
  rtl::filePrintf(file, "*** crc = %u == %u (lagret) ?\n", checksum, storedChecksum);
  rtl::fileClose(file);
}

}  // namespace

uint8_t* decodeStream(const uint8_t* input, uint32_t lenKompr) {
  if (!input) return nullptr;
  beginStream(input, lenKompr);
  StreamHeader header = readHeader();
  DecoderOutput& out = decoderOutput;
  out.lengde = header.lengde;
  if (header.lengde > format::kMaxDeclaredLength) return nullptr;
  traceRecord("INFLATE: Lengde p\xE5" " fil: %u byte, CRC=%X\n", header.lengde, header.storedChecksum);

  // An empty output is still a buffer of its own, so that a declared length of 0 is a result.
  int32_t bufferSize = header.lengde == 0 ? 1 : static_cast<int32_t>(header.lengde);
  out.output = static_cast<uint8_t*>(allocOrExit(bufferSize));

  resetTreeRoot();
  readCodeLengths();
  assignCodes();
  buildTree();

  traceRecord(" * START DEKODING\n");
  matchHistory.historyIndex = 0;
  out.iUko = 0;
  while (out.iUko < out.lengde) {
    if (decoderSettings.tableDrivenPath && traceCapReached()) {
      decodeSymbolsFast();
      break;
    }
    decodeOneSymbol();
  }

  uint32_t checksum = StreamChecksum(out.output, out.lengde);
  writeSummary(checksum, header.storedChecksum);
  if (checksum == header.storedChecksum && out.iUko == out.lengde) return out.output;
  return nullptr;
}

uint32_t decodedLength() { return decoderOutput.lengde; }

void resetDecoderState() {
  bitReader = BitReader{};
  codeTables = CodeTables{};
  resetTreeRoot();
  matchHistory = MatchHistory{};
  decoderOutput = DecoderOutput{};
  traceState = TraceState{};
}
