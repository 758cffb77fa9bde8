// The wizard's states and the globals of its state machine.
#pragma once

enum WizardState {
  Start = 0,
  FolderEntry = 1,
  ReadyToInstall = 2,
  Installed = 3,
  InstallFailed = 4,
  Help = 5,
  ConfirmOverwrite = 6,
  ConfirmRemoveModified = 7,
  Inspect = 8,
  InspectDetails = 9,
  ConfirmUninstallModified = 10,
  ReadyToUninstall = 11,
};

// The state's name as written here ("Start", "FolderEntry", ...).
const char* wizardStateName(WizardState state);

struct Wizard {
  WizardState wizardState = Start;
  WizardState stateBeforeHelp = Start;  // where "Exit Help" returns to
  int helpPage = 1;                     // 1 to 10
};
extern Wizard wizard;

// Back to the state at process start (for tests).
void resetWizard();
