/*
 * Builds length-limited codes from the parse's own symbol frequencies, then writes the header with
 * the input's checksum and size, the code lengths, and each step in order. Literal bytes are read
 * from data at a position that advances by each step's count, so the parse must cover the input
 * exactly.
 */
#include "tools/compressor/parse_writer.h"

#include "codec/stream_checksum.h"
#include "codec/stream_writer.h"
#include "tools/compressor/parse_cost.h"

std::vector<uint8_t> writeParsedStream(const uint8_t* data, uint32_t size, const Parse& parse) {
  const SymbolLengths lengths = limitedCodeLengths(symbolFrequencies(parse));
  StreamWriter writer;
  // Reserves the priced size plus some slack, so the bit buffer need not grow while it is written.
  writer.bits().reserve(streamBits(parse, size, lengths) / 8 + 8);
  writer.writeHeader(StreamChecksum(data, size), size);
  writer.writeCodeLengths(lengths);
  uint32_t pos = 0;
  for (const ParseStep& step : parse) {
    switch (step.kind) {
      case StepKind::Literals: writer.writeLiteralRun(data + pos, step.count); break;
      case StepKind::Tab: writer.writeTabKode(step.ga, step.go, step.count, step.offset); break;
      case StepKind::Hrel: writer.writeHrelKode(step.ref, step.count, step.offset); break;
      // IROKode passes no offset; it is the one in the history entry named by ref.
      case StepKind::Iro: writer.writeIroKode(step.ref, step.count); break;
    }
    pos += step.count;
  }
  return writer.finish();
}
