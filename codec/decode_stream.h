// The decoder's entry point: one compressed stream in, its decoded bytes out.
#pragma once

#include <cstdint>

// Decodes the stream of lenKompr bytes at input. Gives a new buffer of decodedLength() bytes
// (owned by the caller, never freed by the program), or nullptr when the input is absent, the
// declared length is over the limit, or the output fails its checks. Decoder faults are fatal
// stops with status 1. The decoder's state carries from one stream to the next.
uint8_t* decodeStream(const uint8_t* input, uint32_t lenKompr);

// The declared output length (`lengde`) of the last stream whose header was read.
uint32_t decodedLength();

// Back to the state at process start: reader, code tables, tree root, match history, output
// position and trace counter (the trace stream is cleared, not closed). For tests.
void resetDecoderState();

struct DecoderSettings {
  // Once no trace record can be written any more, decode the symbols with lookup tables instead
  // of walking the tree bit by bit. The results are the same either way; tests turn it off to
  // compare.
  bool tableDrivenPath = true;
};
extern DecoderSettings decoderSettings;
