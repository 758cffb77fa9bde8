/*
 * Splits the registry text into installation records and picks the current one. parseRegistry
 * walks the text line by line and copies each record's folder and product text into the string
 * pool. Records whose folder no longer exists get lineEnd 0. It then selects the last present
 * record of this product, or else the last present one. matchTargetFolder compares targetFolder
 * with the present records.
 */
#include "registry/records.h"

#include <cstring>

#include "platform/rtl.h"
#include "registry/registry_state.h"
#include "registry/registry_text.h"
#include "support/installer_session.h"
#include "support/join_path.h"

namespace {

// A record line needs more than this many bytes before its line feed; a shorter line becomes
// the beginning of the next record's line.
constexpr uint32_t kShortLineLength = 30;
// The text beyond this many records is kept but belongs to no record.
constexpr uint32_t kMaxParsedRecords = 249;
constexpr const char* kDefaultFolderName = "tvlo\\VK2M";

// Returns to when the byte is absent, which the quote checks rely on.
uint32_t findByte(const uint8_t* text, uint32_t from, uint32_t to, uint8_t byte) {
  for (uint32_t p = from; p < to; ++p) {
    if (text[p] == byte) return p;
  }
  return to;
}

// Copies text into targetFolder when it fits; a text that does not fit leaves it empty rather
// than suggesting a cut-off folder.
void setTargetFolder(const char* text) {
  if (!session.targetFolder) return;
  size_t length = std::strlen(text);
  if (length >= kTargetFolderSize) {
    session.targetFolder[0] = '\0';
    return;
  }
  std::memcpy(session.targetFolder, text, length + 1);
}

// The loaded text stays for the write-back, without the damaged line and an unterminated tail.
void rememberStopAt(uint32_t lineStart, uint32_t lineEnd, uint32_t textLength) {
  uint32_t unparsedEnd = textLength;
  while (unparsedEnd > 0 && session.registryText[unparsedEnd - 1] != '\n') --unparsedEnd;
  registryState.parseStopped = true;
  registryState.damagedLineStart = lineStart;
  registryState.damagedLineEnd = lineEnd;
  // The unparsed end lies just after the text's last line feed, but never before the end of the
  // damaged line.
  registryState.unparsedEnd = unparsedEnd < lineEnd ? lineEnd : unparsedEnd;
}

}  // namespace

void parseRegistry() {
  registryState.parseStopped = false;
  registryState.damagedLineStart = registryState.damagedLineEnd = registryState.unparsedEnd = 0;
  session.recordCount = 0;
  session.selectedRecord = 0;
  session.selectedFolder = nullptr;

  const uint8_t* text = session.registryText;
  uint32_t length = text && session.records ? session.registryLength : 0;
  const uint32_t productLength = static_cast<uint32_t>(std::strlen(kProductText));
  uint32_t filled = 0;
  uint32_t present = 0;
  uint32_t lastPresent = 0;
  int32_t sameVersion = -1;
  uint32_t start = 0;

  for (uint32_t i = 0; i < length; ++i) {
    if (text[i] != '\n' || i - start <= kShortLineLength) continue;
    uint32_t q1 = findByte(text, start, i, '"');
    // With no quote q1 is i and q2 is i + 1; with one quote q2 is i; both fail the next check.
    uint32_t q2 = q1 + 1 < i ? findByte(text, q1 + 1, i, '"') : q1 + 1;
    // Needs three bytes between the closing quote and the line feed: for a quote followed by a
    // blank, '*', CR and LF, the feed sits at q2 + 4. The 64-bit sum cannot wrap. A damaged line
    // ends the parse with recordCount 0, dropping records already filled.
    if (static_cast<uint64_t>(q2) + 3 >= i) {
      rememberStopAt(start, i + 1, length);
      return;
    }
    InstallRecord& record = session.records[filled];
    record.folder = copyToStringPool(text + q1 + 1, q2 - q1 - 1);
    // Starts after the kind letter and its blank and ends at the closing quote, so the product
    // text ends with the quoted folder.
    record.product = copyToStringPool(text + start + 2, q2 - start - 1);
    record.lineStart = start;
    record.entriesStart = q2 + 2;
    record.removalFailed = false;
    if (rtl::pathExists(record.folder)) {
      record.lineEnd = i + 1;
      ++present;
      lastPresent = filled;
      // A blank must follow the product text, so a longer version text does not match; a later
      // match replaces an earlier one.
      if (std::strncmp(record.product, kProductText, productLength) == 0 &&
          record.product[productLength] == ' ') {
        sameVersion = static_cast<int32_t>(filled);
      }
    } else {
      record.lineEnd = 0;
    }
    ++filled;
    if (filled == kMaxParsedRecords) break;
    start = i + 1;
  }

  if (present == 0) {
    session.registryLength = 0;  // only absent records: their text goes too
    if (session.targetFolder) {
      joinPath(session.targetFolder, kTargetFolderSize, kDefaultFolderName,
               session.programFilesDir);
    }
    return;
  }
  session.recordCount = filled;
  uint32_t current = lastPresent;
  if (sameVersion != -1) {
    current = static_cast<uint32_t>(sameVersion);
    registryState.versionMatch = 1;
  }
  session.selectedRecord = static_cast<int32_t>(current);
  session.selectedFolder = session.records[current].folder;
  setTargetFolder(session.records[current].folder);
}

int matchTargetFolder() {
  const char* target = session.targetFolder;
  if (!target || !rtl::pathExists(target)) return 0;
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (uint32_t i = 0; i < session.recordCount; ++i) {
    const InstallRecord& record = session.records[i];
    if (record.lineEnd == 0 || !record.folder) continue;
    // Only a to z compare without case, and all other bytes compare exactly; a match needs both
    // strings to end at the same byte, so a prefix folder does not match.
    for (uint32_t p = 0; p < kTargetFolderSize; ++p) {
      char a = upper(target[p]);
      if (a != upper(record.folder[p])) break;
      if (a == '\0') {
        registryState.matchedRecord = static_cast<int32_t>(i);
        return 1;
      }
    }
  }
  return 0;
}
