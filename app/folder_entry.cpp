/*
 * Turns the folder page's edit text into session.targetFolder. Next copies and trims the text,
 * refuses a name that was cut or is malformed, and otherwise checks for an earlier installation in
 * that folder to choose the next page. Browse only rewrites the edit, and targetFolder changes
 * only on Next or Back.
 */
#include "app/folder_entry.h"

#include <cstring>

#include "app/basis.h"
#include "app/pages.h"
#include "registry/inspection.h"
#include "registry/records.h"
#include "registry/registry_state.h"
#include "support/installer_session.h"

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool readFolderField() {
  const std::string& text = Form1->Edit1->Text;
  const size_t limit = kTargetFolderSize - 1;
  // Copies at most kTargetFolderSize - 1 bytes so the terminator always fits. The result is true
  // only when nothing was cut.
  const size_t length = text.size() < limit ? text.size() : limit;
  std::memcpy(session.targetFolder, text.data(), length);
  session.targetFolder[length] = '\0';
  return text.size() <= limit;
}

void trimTrailingSeparator(char* folder) {
  size_t length = std::strlen(folder);
  if (length > 0 && isSeparator(folder[length - 1])) folder[length - 1] = '\0';
}

bool folderNameAcceptable(const char* folder) {
  if (folder[0] == '\0') return false;
  const char* colon = std::strchr(folder, ':');
  // Only the first colon counts. "C:" and "C:x" fail because the character after it is not a
  // separator.
  return !colon || isSeparator(colon[1]);
}

std::string dropRepeatedLastComponent(const std::string& path) {
  const size_t last = path.find_last_of("\\/");
  if (last == std::string::npos || last == 0) return path;
  const size_t m = path.size() - last - 1;
  // The previous component ends at a separator or a colon. For "C:\VK2M" it is empty, so n is 0
  // and the path stays as it is.
  const size_t before = path.find_last_of("\\/:", last - 1);
  const size_t start = before == std::string::npos ? 0 : before + 1;
  const size_t n = last - start;
  if (n < 1 || n != m) return path;
  for (size_t i = 0; i < n; ++i) {
    // Setting bit 0x20 folds ASCII case, and it also makes pairs such as '[' and '{' equal.
    const unsigned char a = static_cast<unsigned char>(path[start + i]) | 0x20;
    const unsigned char b = static_cast<unsigned char>(path[last + 1 + i]) | 0x20;
    if (a != b) return path;
  }
  return path.substr(0, last);
}

void folderBack() {
  readFolderField();
  showStartPage();
}

void folderNext() {
  // Cleared first so that a refused name leaves no match from an earlier attempt.
  registryState.matchedRecord = -1;
  const bool whole = readFolderField();
  trimTrailingSeparator(session.targetFolder);
  // A name longer than targetFolder holds is refused rather than installed under a cut name.
  if (!whole || !folderNameAcceptable(session.targetFolder)) {
    Form1->Label1->Caption = kFolderRefusedText;
    return;
  }
  if (matchTargetFolder()) {
    scanInstallation(registryState.matchedRecord);
    showOverwriteQuestion();
  } else {
    showFinishPage();
  }
}

void browseFolder() {
  TForm1& f = *Form1;
  f.OpenDialog1->InitialDir = f.Edit1->Text;
  f.OpenDialog1->FileName = "VK2M";
  f.OpenDialog1->Execute();
}

void folderDialogConfirmed(bool&) {
  Form1->Edit1->Text = dropRepeatedLastComponent(Form1->OpenDialog1->FileName);
}
