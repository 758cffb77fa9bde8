/*
 * Puts the registry's inspection views on Form1's controls. openInspectPage sets the captions and
 * visibility; rescanSelected then scans session.selectedRecord and copies the label, edit text and
 * enablings from inspectionView. The details pages step through files via stepFileDetail, and the
 * uninstall path sets registryState.removeModified before the confirmation page.
 */
#include "app/inspect_page.h"

#include "app/basis.h"
#include "app/pages.h"
#include "app/wizard_state.h"
#include "registry/inspection.h"
#include "registry/registry_state.h"
#include "support/installer_session.h"

void openInspectPage() {
  TForm1& f = *Form1;
  f.Button1->Caption = "Details";
  f.Button2->Caption = "Back";
  f.Button3->Caption = "Uninstall";
  f.Button5->Caption = "<<";
  f.Button6->Caption = ">>";
  f.Button1->Visible = true;
  f.Button3->Visible = true;
  f.Button5->Visible = true;
  f.Button6->Visible = true;
  rescanSelected();
  // The state is set after the scan, so it is Inspect both on a fresh visit and after
  // finishUninstall.
  wizard.wizardState = Inspect;
}

void rescanSelected() {
  scanInstallation(session.selectedRecord);
  showInspectionTexts();
}

void showInspectionTexts() {
  TForm1& f = *Form1;
  const InspectionView view = inspectionView();
  f.Label1->Caption = view.label;
  f.Button1->Enabled = view.detailsEnabled;
  f.Edit1->Text = view.edit;
  f.Button3->Enabled = view.uninstallEnabled;
  f.Button5->Enabled = view.previousEnabled;
  f.Button6->Enabled = view.nextEnabled;
}

void showFileDetail(int step) {
  TForm1& f = *Form1;
  const FileDetailView view = stepFileDetail(step);
  // The edit keeps its text when the view shows no file; the arrows are set either way.
  if (view.fileShown) f.Edit1->Text = view.edit;
  f.Button5->Enabled = view.previousEnabled;
  f.Button6->Enabled = view.nextEnabled;
}

void showInspectDetails() {
  TForm1& f = *Form1;
  f.Button1->Visible = false;
  f.Button3->Visible = false;
  f.Button5->Enabled = false;
  f.Button6->Enabled = true;
  wizard.wizardState = InspectDetails;
  showFileDetail(0);
}

void showPreviousInstallation() {
  // No bound is checked here; these routines run from << and >>, whose enabling comes from the
  // inspection view.
  --session.selectedRecord;
  rescanSelected();
}

void showNextInstallation() {
  ++session.selectedRecord;
  rescanSelected();
}

void startUninstall() {
  TForm1& f = *Form1;
  // Removing modified files is the default; only keepModifiedFiles, the "No" answer, clears it.
  registryState.removeModified = true;
  if (registryState.modifiedCount > 0) {
    f.Label1->Caption = "The folder contains modified files, do you want to remove these?";
    wizard.wizardState = ConfirmUninstallModified;
    f.Button1->Visible = false;
    f.Button2->Caption = "No";
    f.Button3->Caption = "Yes";
    f.Button5->Visible = false;
    f.Button6->Visible = false;
  } else {
    showUninstallConfirmPage();
  }
}

void keepModifiedFiles() {
  registryState.removeModified = false;
  showUninstallConfirmPage();
}

void finishUninstall() {
  finalUninstall();
  openInspectPage();
}
