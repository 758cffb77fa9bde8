/*
 * Sets up Form1 for each wizard page by writing captions, visibility, enabling and the edit's
 * look, then records the page in wizard.wizardState. The question pages share showQuestionButtons
 * and the folder page shares showFolderButtons. Both edit looks also make Edit1 visible, undoing
 * what help hid.
 */
#include "app/pages.h"

#include "app/basis.h"
#include "app/wizard_state.h"
#include "registry/registry_state.h"
#include "support/installer_session.h"

// The read-only look also takes the edit out of the tab order.
void setEditReadOnlyLook() {
  Form1->Edit1->Color = clBtnFace;
  Form1->Edit1->ReadOnly = true;
  Form1->Edit1->TabStop = false;
  Form1->Edit1->Visible = true;
}

void setEditEditableLook() {
  Form1->Edit1->Color = clWindow;
  Form1->Edit1->ReadOnly = false;
  Form1->Edit1->TabStop = true;
  Form1->Edit1->Visible = true;
}

void showFolderButtons() {
  TForm1& f = *Form1;
  f.Button2->Caption = "Back";
  f.Button3->Caption = "Next";
  f.Button5->Caption = "Browse";
  f.Button1->Visible = true;
  f.Button2->Visible = true;
  f.Button3->Visible = true;
  f.Button5->Visible = true;
  f.Button2->Enabled = true;
  f.Button5->Enabled = true;
}

void showStartPage() {
  TForm1& f = *Form1;
  f.Button1->Caption = "Help";
  f.Button2->Caption = "Inspect";
  f.Button3->Caption = "Install";
  f.Button4->Caption = "Exit";
  f.Button2->Visible = true;
  f.Button5->Visible = false;
  f.Button6->Visible = false;
  f.Button1->Enabled = true;
  // Button2 is only ever disabled here, never enabled, so when installations are recorded its
  // enabling stays as the previous page left it.
  if (session.recordCount == 0) f.Button2->Enabled = false;
  f.Button3->Enabled = true;
  f.Label1->Caption = kProductText;
  setEditReadOnlyLook();
  // The version text appears only with a selected folder and a versionMatch other than 2: value 1
  // gives the same-version text, and any other value the other-version text.
  if (session.selectedFolder && registryState.versionMatch != 2)
    f.Edit1->Text = registryState.versionMatch == 1
                        ? "Same version is installed ('Install' will overwrite or create new)"
                        : "Another version is installed ('Install' will overwrite or create new)";
  else
    f.Edit1->Text = "Select 'Install' to enter installation preferences";
  wizard.wizardState = Start;
}

void showFolderPage() {
  TForm1& f = *Form1;
  showFolderButtons();
  f.Label1->Caption = "Decide folder name for the compiler files";
  f.Edit1->Text = session.targetFolder;
  setEditEditableLook();
  wizard.wizardState = FolderEntry;
}

// Button1 and Button4 keep their previous state; Button3 becomes Finish.
void showFinishPage() {
  TForm1& f = *Form1;
  f.Button2->Caption = "Back";
  f.Button2->Visible = true;
  f.Button3->Caption = "Finish";
  f.Button5->Visible = false;
  f.Label1->Caption = "Select 'Finish' to perform the installation";
  setEditReadOnlyLook();
  wizard.wizardState = ReadyToInstall;
}

// Both questions show Back and Yes, with the edit read-only and Browse hidden.
void showQuestionButtons() {
  TForm1& f = *Form1;
  setEditReadOnlyLook();
  f.Button2->Caption = "Back";
  f.Button3->Caption = "Yes";
  f.Button5->Visible = false;
}

void showOverwriteQuestion() {
  showQuestionButtons();
  Form1->Label1->Caption = "The folder contains an installation, do you want to overwrite it?";
  wizard.wizardState = ConfirmOverwrite;
}

void showModifiedQuestion() {
  showQuestionButtons();
  Form1->Label1->Caption = "The folder contains modified files, do you want to remove these?";
  wizard.wizardState = ConfirmRemoveModified;
}

void showUninstallConfirmPage() {
  TForm1& f = *Form1;
  f.Label1->Caption = "Select 'Finish' to perform the uninstallation";
  f.Button2->Caption = "Back";
  f.Button3->Caption = "Finish";
  // Edit1 is left as the inspection page had it.
  f.Button1->Visible = false;
  f.Button5->Visible = false;
  f.Button6->Visible = false;
  wizard.wizardState = ReadyToUninstall;
}
