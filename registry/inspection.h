// Scanning a recorded installation against the disk, the texts of the inspection page, and
// uninstalling. The texts and enablings are computed here as plain values; the window puts them
// on its controls.
#pragma once

#include <cstdint>
#include <string>

// Compares the record's files with the disk into fileChecks. Does nothing when the record is the
// one scanned last, so its results stand until another record is scanned.
void scanInstallation(int32_t record);
// Deletes the record's ok files (and modified ones when asked) and drops its line. 0 when every
// file it tried to delete was deleted; 1 when a deletion failed, and at once, changing nothing,
// for a record of a kind above "A" or whose folder does not exist.
int uninstallRecord(int32_t record, bool removeModified);
// "Finish" on the uninstall confirmation page: uninstall the selected record, remove its folder
// when asked, and mark the record when something could not be removed.
void finalUninstall();

struct InspectionView {
  std::string label;      // Label1
  std::string edit;       // Edit1: the selected installation's product text
  bool detailsEnabled;    // Button1
  bool uninstallEnabled;  // Button3
  bool previousEnabled;   // Button5 "<<"
  bool nextEnabled;       // Button6 ">>"
};
// The inspection page's texts and enablings from the last scan.
InspectionView inspectionView();

struct FileDetailView {
  bool fileShown;        // a modified or missing file was found; edit is then its status text
  std::string edit;      // Edit1
  bool previousEnabled;  // Button5 "<<"
  bool nextEnabled;      // Button6 ">>"
};
// step 0: the first modified or missing file; -1 and +1: the previous and the next one.
FileDetailView stepFileDetail(int step);
