// vk2mpack decompress IN OUT [IN OUT ...]: decodes raw streams with the installer's decoder, in
// order and in one process, so that the decoder's state carries from one stream to the next as
// in an installation run. Around each stream "dekom.tmp" in the current folder is opened for
// appending, as the extraction does; the decoder writes "kodetre.tmp" and "kodetx.tmp" itself.
//
// Exit status: 0 when every stream decoded; 1 on a decoder fault (a fatal stop, as the installer
// ends); 2 when the decoder gives no output for a stream (its OUT is not written and later
// streams are not decoded), and for wrong arguments or files that cannot be read or written.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "codec/decode_stream.h"
#include "codec/trace.h"
#include "platform/rtl.h"
#include "tools/vk2mpack/commands.h"

namespace {

// The whole file; an empty file is a stream of length 0, not a missing one.
bool readWholeFile(const char* path, std::vector<uint8_t>& bytes) {
  rtl::File* file = rtl::fileOpen(path, "rb");
  if (!file) return false;
  uint8_t chunk[65536];
  size_t n;
  while ((n = rtl::fileRead(chunk, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  rtl::fileClose(file);
  return true;
}

bool writeWholeFile(const char* path, const uint8_t* data, size_t size) {
  rtl::File* file = rtl::fileOpen(path, "wb");
  if (!file) return false;
  bool written = rtl::fileWrite(data, size, file) == size;
  return rtl::fileClose(file) == 0 && written;
}

}  // namespace

int runDecompress(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: vk2mpack decompress IN OUT [IN OUT ...]\n");
    return 2;
  }
  for (int i = 0; i < argc; i += 2) {
    const char* in = argv[i];
    const char* out = argv[i + 1];
    std::vector<uint8_t> stream;
    if (!readWholeFile(in, stream)) {
      std::fprintf(stderr, "vk2mpack: cannot read %s\n", in);
      return 2;
    }
    if (stream.size() > UINT32_MAX) {
      std::fprintf(stderr, "vk2mpack: %s is too large for a stream\n", in);
      return 2;
    }
    static const uint8_t kEmpty = 0;
    traceState.traceStream = rtl::fileOpen("dekom.tmp", "at");
    uint8_t* decoded = decodeStream(stream.empty() ? &kEmpty : stream.data(),
                                    static_cast<uint32_t>(stream.size()));
    if (traceState.traceStream) rtl::fileClose(traceState.traceStream);
    traceState.traceStream = nullptr;
    if (!decoded) {
      std::fprintf(stderr, "vk2mpack: %s: the decoder gave no output\n", in);
      return 2;
    }
    if (!writeWholeFile(out, decoded, decodedLength())) {
      std::fprintf(stderr, "vk2mpack: cannot write %s\n", out);
      return 2;
    }
  }
  return 0;
}
