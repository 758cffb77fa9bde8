/*
 * Keeps the one global Wizard that the state machine reads and writes, and resets it to a
 * default-constructed Wizard. It maps each WizardState to its enumerator's name, returning "?" for
 * any value outside the enum.
 */
#include "app/wizard_state.h"

Wizard wizard;

void resetWizard() { wizard = Wizard{}; }

const char* wizardStateName(WizardState state) {
  switch (state) {
    case Start:
      return "Start";
    case FolderEntry:
      return "FolderEntry";
    case ReadyToInstall:
      return "ReadyToInstall";
    case Installed:
      return "Installed";
    case InstallFailed:
      return "InstallFailed";
    case Help:
      return "Help";
    case ConfirmOverwrite:
      return "ConfirmOverwrite";
    case ConfirmRemoveModified:
      return "ConfirmRemoveModified";
    case Inspect:
      return "Inspect";
    case InspectDetails:
      return "InspectDetails";
    case ConfirmUninstallModified:
      return "ConfirmUninstallModified";
    case ReadyToUninstall:
      return "ReadyToUninstall";
  }
  return "?";
}
