// The inspection pages: a recorded installation's scan results, its modified and missing files
// one by one, and its uninstallation. The registry computes the texts and enablings; these
// routines put them on the controls.
#pragma once

void openInspectPage();
void rescanSelected();
void showInspectionTexts();
// step 0: the first modified or missing file; -1 and +1: the previous and the next one.
void showFileDetail(int step);

// "Details" on the inspection page.
void showInspectDetails();
// "<<" and ">>" on the inspection page: the previous and the next recorded installation.
void showPreviousInstallation();
void showNextInstallation();
// "Uninstall" on the inspection page.
void startUninstall();
// "No" to removing the modified files too.
void keepModifiedFiles();
// "Finish" on the uninstall confirmation page.
void finishUninstall();
