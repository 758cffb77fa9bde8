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
