/*
 * Holds the ten help texts and moves the wizard into and out of the Help state. enterHelp records
 * the state it came from, picks a starting page for it, and turns the buttons into Exit Help, <<
 * and >>. helpBackward and helpForward step the page within 1 to kHelpPageCount, and showHelpPage
 * puts the text in Label1 and sets the two arrows' enabling. leaveHelp undoes the help look and
 * hands the page back to the routine for the recorded state.
 */
#include "app/help.h"

#include "app/basis.h"
#include "app/pages.h"
#include "app/wizard_state.h"

namespace {

// Page n is element n-1, and only the last two texts end with a line feed, which help_test checks.
const char* const kHelpPages[kHelpPageCount] = {
    "[1]  This installation program will extract the compiler files into a\n"
    "single folder (directory). It is also possible to inspect and\n"
    "uninstall previous installations. Up to 3 MB of free space is needed.",
    "[2]  This is the free edition of the compiler, VK2M FREE 1.8C. It may be\n"
    "installed and used without a licence key. Other editions come with\n"
    "their own installation program and can be installed in other folders.",
    "[3]  A default folder for the compiler files is automatically suggested.\n"
    "This can be changed manually or entered by the 'Browse' button.\n"
    "It is recommended to use the automatically suggested folder.",
    "[4]  The folder must be new or empty. Non-empty folders are not accepted.\n"
    "Earlier installations located in the folder will be overwritten (deleted)\n"
    "when selecting the 'Yes' button.",
    "[5]  Earlier installations are scanned to detect modified files.\n"
    "It is recommended to inspect these files (.C,.H) to decide if they\n"
    "should be saved or moved.",
    "[6]  The last installation step is to select the 'Finish' button.\n"
    "Then the files will be extracted automatically to the selected\n"
    "folder, and the installation is complete.",
    "[7]  After installation the compiler is available as a command line executable.\n"
    "No integrated environment is included, but the compiler\n"
    "can also be started from other environments (if available).",
    "[8]  No other installation action than extracting the files to a single\n"
    "folder is performed. The installation can be deleted by selecting\n"
    "'Inspect' + 'Uninstall' or by deleting the folder manually.",
    "[9]  Existing installations can be inspected. The installation is\n"
    "scanned to detect modified and missing files. The 'Details' button\n"
    "will show the names of such files.\n",
    "[10]  Installation may fail for several reasons. The folder name selected\n"
    "should be inspected or another folder name could be tried.\n",
};

// Start and every state not listed open at page 1; for example, from ConfirmRemoveModified help
// opens at page 5 with both arrows enabled.
int firstHelpPage(WizardState state) {
  switch (state) {
    case FolderEntry:
      return 3;
    case ConfirmOverwrite:
      return 4;
    case ConfirmRemoveModified:
      return 5;
    case ReadyToInstall:
      return 6;
    case InstallFailed:
      return 10;
    default:
      return 1;
  }
}

}  // namespace

const char* helpPageText(int page) {
  // Numbers outside 1 to 10 give an empty text instead of reading past the array.
  if (page < 1 || page > kHelpPageCount) return "";
  return kHelpPages[page - 1];
}

void showHelpPage() {
  TForm1& f = *Form1;
  f.Button2->Enabled = wizard.helpPage != 1;
  f.Label1->Caption = helpPageText(wizard.helpPage);
  f.Button3->Enabled = wizard.helpPage != kHelpPageCount;
}

void enterHelp() {
  TForm1& f = *Form1;
  // The state is saved and the page chosen before wizardState becomes Help, because both depend on
  // the state being left.
  wizard.stateBeforeHelp = wizard.wizardState;
  wizard.helpPage = firstHelpPage(wizard.wizardState);
  showHelpPage();
  wizard.wizardState = Help;
  f.Button1->Caption = "Exit Help";
  f.Button2->Caption = "<<";
  f.Button3->Caption = ">>";
  f.Button5->Visible = false;
  f.Button6->Visible = false;
  f.Edit1->Visible = false;
  // Button2 and Button3 are made visible here, keeping the enabling that showHelpPage gave them
  // above.
  f.Button2->Visible = true;
  f.Button3->Visible = true;
  f.Color = clWhite;
}

void leaveHelp() {
  TForm1& f = *Form1;
  f.Edit1->Visible = true;
  f.Button1->Caption = "Help";
  // Both arrows are re-enabled because help may have disabled them and not every page routine
  // below sets their enabling; showStartPage, for one, only ever disables Button2.
  f.Button2->Enabled = true;
  f.Button3->Enabled = true;
  f.Color = clBtnFace;
  // The state is restored before the switch, and each page routine then sets it again to its own
  // value.
  wizard.wizardState = wizard.stateBeforeHelp;
  switch (wizard.stateBeforeHelp) {
    case ConfirmOverwrite:
      showOverwriteQuestion();
      break;
    case ConfirmRemoveModified:
      showModifiedQuestion();
      break;
    case ReadyToInstall:
      showFinishPage();
      break;
    // After a failed installation, the folder page is shown instead of the failure text.
    case FolderEntry:
    case InstallFailed:
      showFolderPage();
      break;
    default:
      showStartPage();
      break;
  }
}

// The enabling of "<<" and ">>" keeps the page within 1 to 10; the bounds hold even so.
void helpBackward() {
  if (wizard.helpPage > 1) --wizard.helpPage;
  showHelpPage();
}

void helpForward() {
  if (wizard.helpPage < kHelpPageCount) ++wizard.helpPage;
  showHelpPage();
}
