#include "payload/bundle_extraction.h"

#include <cstring>
#include <vector>

#include "codec/decode_stream.h"
#include "codec/trace.h"
#include "payload/file_writing.h"
#include "payload/folder_marker.h"
#include "payload/run_state.h"
#include "platform/rtl.h"
#include "support/installer_session.h"
#include "support/join_path.h"

namespace {

constexpr int32_t kFailed = 100;
constexpr int32_t kDone = 10;
constexpr int32_t kNoBundle = 101;
constexpr int32_t kNoSeparator = 103;
constexpr int32_t kSizeTooLarge = 104;
constexpr int32_t kBytesLeftOver = 105;
constexpr int32_t kCannotCreate = 106;
constexpr int32_t kHeaderNotConsumed = 107;
constexpr int32_t kMarkerFailure = 210;

bool isConversionSpace(uint8_t byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

// One "%u" of a formatted scan over the NUL-terminated text from position at: white space
// skipped, then one or more decimal digits (the value wraps at 32 bits). False when no digit
// follows.
bool scanUnsigned(const uint8_t* text, uint32_t& at, uint32_t& value) {
  while (isConversionSpace(text[at])) ++at;
  if (text[at] < '0' || text[at] > '9') return false;
  value = 0;
  while (text[at] >= '0' && text[at] <= '9') value = value * 10 + (text[at++] - '0');
  return true;
}

// A path ending in "VK??.EXE" (upper case) names the compiler executable, which carries the
// folder field.
bool isCompilerExecutable(const char* path) {
  size_t length = std::strlen(path);
  return length >= 8 && std::memcmp(path + length - 4, ".EXE", 4) == 0 && path[length - 8] == 'V' &&
         path[length - 7] == 'K';
}

// Decodes with "dekom.tmp" open for the decoder's trace. A trace file that cannot be opened is
// no reason to stop: the trace is a debugging aid, and ending the process here would leave a
// half-made installation reported as nothing.
uint8_t* decodeWithTrace(const uint8_t* stream, uint32_t streamLength) {
  traceState.traceStream = rtl::fileOpen("dekom.tmp", "at");
  uint8_t* bundle = decodeStream(stream, streamLength);
  if (traceState.traceStream) rtl::fileClose(traceState.traceStream);
  traceState.traceStream = nullptr;
  return bundle;
}

}  // namespace

void extractArchive(const uint8_t* stream, uint32_t streamLength, uint32_t k) {
  if (runState.installResult >= kFailed) return;

  uint8_t* bundle = decodeWithTrace(stream, streamLength);
  session.bundleHeader[k] = bundle;
  if (!bundle) {
    runState.installResult += kNoBundle;
    return;
  }
  session.bundleBytesLeft = decodedLength();

  // The header ends at the first '<'; a 0xFF byte or the limit come first.
  uint32_t headerEnd = 0;
  for (;; ++headerEnd) {
    if (headerEnd >= session.bundleBytesLeft || bundle[headerEnd] == 0xFF || headerEnd >= kBundleHeaderLimit) {
      runState.installResult += kNoSeparator;
      return;
    }
    if (bundle[headerEnd] == '<') break;
  }
  bundle[headerEnd] = '\0';
  session.bundleCursor = headerEnd + 1;
  session.bundleBytesLeft -= headerEnd + 1;

  const char* folder = session.targetFolder ? session.targetFolder : "";
  std::vector<char> path(std::strlen(folder) + 1 + headerEnd + 1);
  std::vector<char> name;
  uint32_t p = 0;
  while (p < headerEnd) {
    uint32_t j = p;
    while (j < headerEnd && bundle[j] != ' ') ++j;
    if (j == p) break;

    // The name ends at the space; the path is built from a copy so the header stays whole.
    name.assign(bundle + p, bundle + j);
    name.push_back('\0');
    joinPath(path.data(), path.size(), name.data(), folder);

    uint32_t entryDate = 0;
    uint32_t entrySize = 0;
    uint32_t at = j + 1;
    if (j == headerEnd || !scanUnsigned(bundle, at, entryDate) || !scanUnsigned(bundle, at, entrySize)) break;

    // The two number tokens are stepped over by spaces alone.
    ++j;
    while (j < headerEnd && bundle[j] != ' ') ++j;
    ++j;
    while (j < headerEnd && bundle[j] != ' ') ++j;
    p = j + 1;

    if (entrySize > session.bundleBytesLeft) {
      runState.installResult += kSizeTooLarge;
      return;
    }
    uint8_t* data = bundle + session.bundleCursor;
    if (isCompilerExecutable(path.data())) {
      int patched = patchFolderMarker(data, entrySize, folder);
      if (patched != 1) {
        runState.installResult = kMarkerFailure + patched;
        return;
      }
    }
    deleteIfExists(path.data());
    if (!writeInstalledFile(path.data(), data, entrySize, entryDate)) {
      runState.installResult += kCannotCreate;
      return;
    }
    runState.filesWritten += 1;
    runState.bytesWritten += entrySize;
    session.bundleCursor += entrySize;
    session.bundleBytesLeft -= entrySize;
  }

  if (session.bundleBytesLeft != 0) {
    runState.installResult += kBytesLeftOver;
  } else if (p == headerEnd) {
    runState.installResult += kDone;
  } else {
    runState.installResult += kHeaderNotConsumed;
  }
}
