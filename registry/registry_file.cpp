#include "registry/registry_file.h"

#include <cstring>
#include <string>

#include "platform/rtl.h"
#include "registry/registry_state.h"
#include "registry/registry_text.h"
#include "support/block_checksum.h"
#include "support/installer_session.h"
#include "support/registry_scrambler.h"

namespace {

// The load reads at most this many bytes: the text and its 4-byte checksum.
constexpr uint32_t kMaxRegistryFileRead = 1638396;
constexpr uint32_t kMaxAcceptedText = kMaxRegistryFileRead - 4;
// The write-back writes here first and then renames it over the registry file.
constexpr const char* kRegistryWriteName = "_VK2MFLI.NEW";

bool hasTempDir() { return session.tempDir && session.tempDir[0] != '\0'; }

// Moves [from, to) of the text down to out and gives the new out.
uint32_t keepRange(uint32_t from, uint32_t to, uint32_t out) {
  if (to <= from) return out;
  std::memmove(session.registryText + out, session.registryText + from, to - from);
  return out + (to - from);
}

// Gathers the kept text at the start of the buffer, in order: the unparsed text of a parse that
// stopped early, then the lines of the present records. Record offsets follow their lines, so the
// records stay valid and a second write-back writes the same file.
uint32_t compactKeptText() {
  uint32_t out = 0;
  if (registryState.parseStopped) {
    out = keepRange(0, registryState.damagedLineStart, out);
    out = keepRange(registryState.damagedLineEnd, registryState.unparsedEnd, out);
    registryState.damagedLineStart = registryState.damagedLineEnd = registryState.unparsedEnd = out;
  }
  for (uint32_t i = 0; i < session.recordCount; ++i) {
    InstallRecord& record = session.records[i];
    if (record.lineEnd == 0) continue;
    uint32_t shift = record.lineStart - out;
    out = keepRange(record.lineStart, record.lineEnd, out);
    record.lineStart -= shift;
    record.lineEnd -= shift;
    record.entriesStart = record.entriesStart >= shift ? record.entriesStart - shift : 0;
  }
  return out;
}

// Drops whole lines from the front until the text is short enough for the load to accept it.
uint32_t dropOldestLinesToFit(uint32_t length) {
  if (length <= kMaxAcceptedText) return length;
  uint8_t* text = session.registryText;
  uint32_t cut = length - kMaxAcceptedText;
  while (cut < length && text[cut - 1] != '\n') ++cut;
  for (uint32_t i = 0; i < session.recordCount; ++i) {
    InstallRecord& record = session.records[i];
    if (record.lineEnd == 0) continue;
    if (record.lineEnd <= cut) {
      record.lineEnd = 0;  // its line is no longer in the registry
      continue;
    }
    if (record.lineStart < cut) record.lineStart = cut;
    record.lineStart -= cut;
    record.lineEnd -= cut;
    record.entriesStart = record.entriesStart >= cut ? record.entriesStart - cut : 0;
  }
  uint32_t& unparsed = registryState.unparsedEnd;
  unparsed = unparsed > cut ? unparsed - cut : 0;
  registryState.damagedLineStart = registryState.damagedLineEnd = unparsed;
  std::memmove(text, text + cut, length - cut);
  return length - cut;
}

// Writes the scrambled text and its checksum to a new file beside the registry file and renames
// it over the old one, so that a failed write leaves the old file whole.
int writeRegistryFile(const std::string& path, uint32_t length) {
  uint8_t* text = session.registryText;
  uint32_t checksum = BlockChecksum(text, length);
  const uint8_t checksumBytes[4] = {
      static_cast<uint8_t>(checksum), static_cast<uint8_t>(checksum >> 8),
      static_cast<uint8_t>(checksum >> 16), static_cast<uint8_t>(checksum >> 24)};

  std::string newPath = joinedPath(session.tempDir, kRegistryWriteName);
  rtl::File* file = rtl::fileOpen(newPath.c_str(), "wb");
  if (!file) return -1;
  RegistryScrambler(text, length, kRegistryScramblerSeed);
  bool written = rtl::fileWrite(text, length, file) == length &&
                 rtl::fileWrite(checksumBytes, 4, file) == 4;
  RegistryScrambler(text, length, kRegistryScramblerSeed);  // the text in memory stays plain
  bool closed = rtl::fileClose(file) == 0;
  if (!written || !closed || rtl::fileRename(newPath.c_str(), path.c_str()) != 0) {
    rtl::fileDelete(newPath.c_str());
    return -1;
  }
  return 0;
}

}  // namespace

void loadRegistry() {
  uint8_t* text = session.registryText;
  if (!text) return;
  session.registryLength = 0;
  std::string path = joinedPath(session.tempDir, kRegistryFileName);
  uint32_t n = 0;
  if (rtl::File* file = rtl::fileOpen(path.c_str(), "rb")) {
    n = static_cast<uint32_t>(rtl::fileRead(text, kMaxRegistryFileRead, file));
    rtl::fileClose(file);
  }
  if (n < 4) return;
  n -= 4;
  RegistryScrambler(text, n, kRegistryScramblerSeed);
  uint32_t stored = static_cast<uint32_t>(text[n]) | static_cast<uint32_t>(text[n + 1]) << 8 |
                    static_cast<uint32_t>(text[n + 2]) << 16 |
                    static_cast<uint32_t>(text[n + 3]) << 24;
  if (BlockChecksum(text, n) != stored) return;
  session.registryLength = n;
  std::memset(text + n, 0, 4);  // the text in memory ends with a NUL
}

void appendRegistryText(const char* piece) {
  if (!session.registryText || !piece) return;
  size_t length = std::strlen(piece);
  if (length + session.registryLength + 1 >= kRegistryTextSize) return;
  std::memcpy(session.registryText + session.registryLength, piece, length + 1);
  session.registryLength += static_cast<uint32_t>(length);
}

bool appendInstallationLine(const char* folder, const char* const bundleHeaders[3]) {
  if (!session.registryText || !session.records || session.recordCount >= kRecordSlots) {
    return false;
  }
  if (!folder) folder = "";
  const char* pieces[] = {"A ",
                          kProductText,
                          " \"",
                          folder,
                          "\" ",
                          bundleHeaders && bundleHeaders[0] ? bundleHeaders[0] : "",
                          bundleHeaders && bundleHeaders[1] ? bundleHeaders[1] : "",
                          bundleHeaders && bundleHeaders[2] ? bundleHeaders[2] : "",
                          "*\r\n"};
  size_t total = 0;
  for (const char* piece : pieces) total += std::strlen(piece);
  if (total + session.registryLength + 1 >= kRegistryTextSize) return false;

  InstallRecord& record = session.records[session.recordCount];
  record.lineStart = session.registryLength;
  for (const char* piece : pieces) appendRegistryText(piece);
  record.lineEnd = session.registryLength;

  // Not needed to write the line back, but a record is never left half set.
  const uint8_t* line = session.registryText + record.lineStart;
  uint32_t productLength = static_cast<uint32_t>(std::strlen(kProductText));
  uint32_t folderLength = static_cast<uint32_t>(std::strlen(folder));
  uint32_t closingQuote = 2 + productLength + 2 + folderLength;
  record.folder = copyToStringPool(line + 2 + productLength + 2, folderLength);
  record.product = copyToStringPool(line + 2, closingQuote - 1);
  record.entriesStart = record.lineStart + closingQuote + 2;
  record.removalFailed = false;

  session.recordCount += 1;
  registryState.registryChanged = true;
  return true;
}

int saveRegistry() {
  if (!registryState.registryChanged || !hasTempDir() || !session.registryText) return 0;
  std::string path = joinedPath(session.tempDir, kRegistryFileName);
  uint32_t length = dropOldestLinesToFit(compactKeptText());
  session.registryLength = length;
  session.registryText[length] = '\0';
  if (length == 0) {
    rtl::fileDelete(path.c_str());  // nothing kept; a failure is ignored
    return 0;
  }
  return writeRegistryFile(path, length);
}
