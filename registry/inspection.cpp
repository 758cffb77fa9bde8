/*
 * Compares the files listed on one installation's registry line with the disk, turns the results
 * into the inspection page's texts and enablings, and deletes an installation's files.
 * scanInstallation fills session.fileChecks and the counts in registryState, and remembers which
 * record it scanned. A later call for the same record, including the one inside uninstallRecord,
 * therefore reuses the earlier statuses instead of looking again. inspectionView and
 * stepFileDetail only read those results, and stepFileDetail also moves detailsCursor.
 * uninstallRecord empties the file list and zeroes the record's lineEnd, so the page reads as
 * removed until another record is scanned.
 */
#include "registry/inspection.h"

#include <string>

#include "platform/rtl.h"
#include "registry/registry_state.h"
#include "registry/registry_text.h"
#include "support/installer_session.h"

namespace {

// Kinds compare as bytes: a line whose first byte is above 'A', such as 'B', is neither scanned
// nor uninstalled and reads as a new installation.
constexpr int8_t kInstallationKind = 'A';

bool isRecord(int32_t record) {
  return session.records && record >= 0 && static_cast<uint32_t>(record) < session.recordCount;
}

bool isBlank(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads an unsigned decimal number as the "%u" conversion does (white space skipped, an optional
// sign, at least one digit, the value taken modulo 2^32), without reading at or past end.
bool readNumber(const uint8_t* text, uint32_t& pos, uint32_t end, uint32_t& value) {
  while (pos < end && isBlank(text[pos])) ++pos;
  bool negative = false;
  if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  if (pos >= end || text[pos] < '0' || text[pos] > '9') return false;
  uint32_t number = 0;
  while (pos < end && text[pos] >= '0' && text[pos] <= '9') {
    number = number * 10 + static_cast<uint32_t>(text[pos] - '0');
    ++pos;
  }
  value = negative ? 0u - number : number;
  return true;
}

// Steps over one blank-delimited token: returns the index just after the next space, or end + 1
// when no space remains, which still ends the caller's pos < end loop.
uint32_t skipPastBlank(const uint8_t* text, uint32_t pos, uint32_t end) {
  while (pos < end && text[pos] != ' ') ++pos;
  return pos + 1;
}

// Status of one recorded file against the disk. A name that is not a plain file name could lead
// out of the folder: it counts as missing and is never opened.
uint32_t checkFile(const char* folder, const FileCheckEntry& entry) {
  if (!isPlainFileName(entry.name)) return FileMissing;
  std::string path = joinedPath(folder, entry.name);
  rtl::File* file = rtl::fileOpen(path.c_str(), "rb");
  if (!file) return FileMissing;
  uint16_t dosDate = 0;
  uint16_t dosTime = 0;
  bool dated = rtl::fileGetDosDateTime(file, &dosDate, &dosTime);
  int64_t length = rtl::fileLength(file);
  rtl::fileClose(file);
  // Only the date word and the length are compared, so a file rewritten on the same day with the
  // same size counts as ok; a failed date read counts as modified.
  bool same = dated && dosDate == entry.dateWord && length == static_cast<int64_t>(entry.size);
  return same ? FileOk : FileModified;
}

}  // namespace

void scanInstallation(int32_t record) {
  RegistryState& state = registryState;
  // The guard comes before every check, and lastScannedRecord is taken even for an invalid record,
  // so repeating any index is a no-op.
  if (record == state.lastScannedRecord) return;
  state.lastScannedRecord = record;
  state.fileCheckCount = state.modifiedCount = state.missingCount = 0;
  if (!isRecord(record) || !session.registryText) return;

  const InstallRecord& scanned = session.records[record];
  session.selectedFolder = scanned.folder;
  session.selectedProduct = scanned.product;
  state.recordKind = static_cast<int8_t>(session.registryText[scanned.lineStart]);
  // lineEnd 0 marks an absent or uninstalled record; returning here keeps fileCheckCount at 0.
  if (state.recordKind > kInstallationKind || scanned.lineEnd == 0 || !session.fileChecks) return;

  const uint8_t* text = session.registryText;
  const uint32_t lineEnd = scanned.lineEnd;
  uint32_t pos = scanned.entriesStart;
  uint32_t n = 0;
  // Entries are name, date and size separated by blanks, and the list ends at '*'. Example: at
  // "A.EXE 123 3 *" the name is A.EXE, the numbers are 123 and 3, and the two skips below land on
  // the '*'.
  while (pos < lineEnd && text[pos] != '*') {
    uint32_t nameEnd = pos + 1;
    while (nameEnd < lineEnd && text[nameEnd] != ' ') ++nameEnd;
    FileCheckEntry& entry = session.fileChecks[n];
    entry.name = copyToStringPool(text + pos, nameEnd - pos);

    uint32_t numbers = nameEnd + 1;
    uint32_t dateWord = 0;
    uint32_t size = 0;
    if (!readNumber(text, numbers, lineEnd, dateWord) ||
        !readNumber(text, numbers, lineEnd, size)) {
      return;  // a damaged entry ends the scan with no files listed
    }
    entry.dateWord = dateWord;
    entry.size = size;
    entry.status = checkFile(session.selectedFolder, entry);
    if (entry.status == FileModified) ++state.modifiedCount;
    if (entry.status == FileMissing) ++state.missingCount;

    // pos is found again by blanks rather than taken from numbers; starting after the name's
    // blank, the first skip passes the date token and the second the size token.
    pos = skipPastBlank(text, nameEnd + 1, lineEnd);
    pos = skipPastBlank(text, pos, lineEnd);
    if (++n == kFileCheckSlots) break;
  }
  // Set only here, so the early return on a damaged entry leaves the count at 0, as if nothing
  // were listed.
  state.fileCheckCount = n;
}

int uninstallRecord(int32_t record, bool removeModified) {
  if (!isRecord(record) || !session.registryText) return 1;
  InstallRecord& uninstalled = session.records[record];
  int8_t kind = static_cast<int8_t>(session.registryText[uninstalled.lineStart]);
  if (kind > kInstallationKind) return 1;
  if (!uninstalled.folder || !rtl::pathExists(uninstalled.folder)) return 1;
  scanInstallation(record);  // the statuses of the last scan stand when it was this record

  int result = 0;
  for (uint32_t i = 0; i < registryState.fileCheckCount; ++i) {
    const FileCheckEntry& entry = session.fileChecks[i];
    // Missing files are never deleted, even if they came back after the reused scan, and modified
    // ones only with removeModified.
    bool remove = entry.status == FileOk || (entry.status == FileModified && removeModified);
    if (!remove || !isPlainFileName(entry.name)) continue;
    std::string path = joinedPath(session.selectedFolder, entry.name);
    if (rtl::fileDelete(path.c_str()) != 0) result = 1;
  }
  // Zeroing lineEnd makes later scans of this record list nothing and makes matchTargetFolder skip
  // it; a zero fileCheckCount lets inspectionView show it as removed without a rescan.
  uninstalled.lineEnd = 0;
  registryState.fileCheckCount = 0;
  registryState.registryChanged = true;
  registryState.versionMatch = 2;
  return result;
}

void finalUninstall() {
  int32_t record = session.selectedRecord;
  if (!isRecord(record)) return;
  bool failed = uninstallRecord(record, registryState.removeModified) != 0;
  // With removeModified false, modified files stay in the folder and no removal is tried; a
  // refused uninstall or a failed removal marks the record.
  if (!failed && registryState.removeModified) {
    failed = !session.selectedFolder || rtl::folderRemove(session.selectedFolder) != 0;
  }
  if (failed) session.records[record].removalFailed = true;
}

InspectionView inspectionView() {
  const RegistryState& state = registryState;
  const bool newKind = state.recordKind > kInstallationKind;
  InspectionView view{};
  if (state.fileCheckCount == 0) {
    if (newKind) {
      view.label = "New installation";
    } else if (isRecord(session.selectedRecord) &&
               session.records[session.selectedRecord].removalFailed) {
      view.label = "Error, some file(s)/folder was not removed";
    } else {
      view.label = "Installation has been removed";
    }
  } else if (state.modifiedCount + state.missingCount == 0) {
    view.label = "Installation inspected, status OK";
  } else {
    view.label = "Installation inspected, " + std::to_string(state.modifiedCount) +
                 " file(s) found modified and " + std::to_string(state.missingCount) + " missing";
    view.detailsEnabled = true;
  }
  view.edit = session.selectedProduct ? session.selectedProduct : "";
  view.uninstallEnabled = state.fileCheckCount != 0 && !newKind;
  view.previousEnabled = session.selectedRecord != 0;
  view.nextEnabled = static_cast<int64_t>(session.selectedRecord) + 1 < session.recordCount;
  return view;
}

FileDetailView stepFileDetail(int step) {
  RegistryState& state = registryState;
  FileDetailView view{};
  bool back = true;
  bool forward = true;
  int found = 0;
  int64_t p;
  if (step == 0) {
    p = 0;
    step = 1;
    back = false;
  } else {
    step = step < 0 ? -1 : 1;
    p = static_cast<int64_t>(state.detailsCursor) + step;
  }
  // The walk skips ok entries: the first other entry becomes the shown file, reaching a second
  // keeps that direction's button on, and running off an end turns that direction off. Example:
  // with B, D and F not ok among A to F and the cursor on B, +1 shows D, reaches F and stops,
  // leaving both buttons on.
  for (;; p += step) {
    if (p < 0) {
      back = false;
      break;
    }
    if (p >= state.fileCheckCount) {
      forward = false;
      break;
    }
    const FileCheckEntry& entry = session.fileChecks[p];
    if (entry.status == FileOk) continue;
    if (++found == 2) break;  // a further such file lies this way: its button stays enabled
    state.detailsCursor = static_cast<int32_t>(p);
    view.fileShown = true;
    view.edit = std::string("File '") + entry.name + "' is " +
                (entry.status == FileModified ? "modified" : "missing");
  }
  // With a single modified or missing file in all, there is nowhere to step.
  if (state.modifiedCount + state.missingCount <= 1) back = forward = false;
  view.previousEnabled = back;
  view.nextEnabled = forward;
  return view;
}
