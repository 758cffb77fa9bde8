/*
 * Builds the installer's main window and routes its events. The constructor creates every control
 * at a fixed position and connects each event to a member handler. FormCreate then centres the
 * window, takes the session's tables from the pool, reads ProgramFiles and TEMP/TMP, loads and
 * parses the registry, and shows the start page. The button handlers keep no state of their own:
 * each reads wizard.wizardState and calls the page function for that state, so one button means
 * different things on different pages.
 */
#include "app/basis.h"

#include "app/banner.h"
#include "app/folder_entry.h"
#include "app/help.h"
#include "app/inspect_page.h"
#include "app/install_page.h"
#include "app/pages.h"
#include "app/wizard_state.h"
#include "platform/rtl.h"
#include "registry/records.h"
#include "registry/registry_file.h"
#include "registry/registry_state.h"
#include "support/installer_session.h"
#include "support/memory.h"

// Filled in by Application->CreateForm. While it is null, requestMainWindowClose does nothing.
TForm1* Form1 = nullptr;

void requestMainWindowClose() {
  if (Form1) Form1->Close();
}

namespace {

TFont font(const char* name, int height, bool bold) {
  TFont f;
  f.Name = name;
  f.Height = height;
  f.Bold = bold;
  return f;
}

// Creates a control through the form's Make and sets the properties that every control here
// shares. tabOrder is passed on as given, including -1 for the image and the label.
template <typename T>
T* place(TForm1* form, const char* name, int left, int top, int width, int height, TFont f,
         int tabOrder) {
  T* control = form->Make<T>();
  control->Name = name;
  control->Left = left;
  control->Top = top;
  control->Width = width;
  control->Height = height;
  control->Font = f;
  control->TabOrder = tabOrder;
  return control;
}

}  // namespace

TForm1::TForm1() {
  Name = "Form1";
  Caption = "Form1";
  Color = clBtnFace;
  Left = 186;
  Top = 119;
  Width = 741;
  Height = 434;
  Font = font("MS Sans Serif", 11, false);

  const TFont buttonFont = font("MS Sans Serif", 16, true);
  Image1 = place<TImage>(this, "Image1", 0, 0, 733, 189, Font, -1);
  Image1->Picture.LoadJpeg(kBannerJpeg, kBannerJpegSize);
  Button1 = place<TButton>(this, "Button1", 36, 308, 105, 57, buttonFont, 3);
  Button2 = place<TButton>(this, "Button2", 232, 308, 105, 57, buttonFont, 4);
  Button3 = place<TButton>(this, "Button3", 376, 308, 105, 57, buttonFont, 0);
  Button4 = place<TButton>(this, "Button4", 556, 308, 105, 57, buttonFont, 5);
  Edit1 = place<TEdit>(this, "Edit1", 32, 248, 469, 26, font("Arial", 16, false), 1);
  Label1 = place<TLabel>(this, "Label1", 32, 208, 51, 19, font("Arial", 16, true), -1);
  Button5 = place<TButton>(this, "Button5", 516, 240, 89, 41, buttonFont, 2);
  OpenDialog1 = Make<TOpenDialog>();
  Button6 = place<TButton>(this, "Button6", 612, 240, 89, 41, buttonFont, 6);

  // Design-time texts; every text a person sees is set by a page before it is shown.
  for (TButton* button : {Button1, Button2, Button3, Button4, Button5, Button6}) button->Caption = button->Name;
  Edit1->Text = "Edit1";
  Label1->Caption = "Label1";

  OpenDialog1->Name = "OpenDialog1";
  OpenDialog1->Title = "Enter Folder Name";
  OpenDialog1->FileName = "VK2M";
  OpenDialog1->Options = ofHideReadOnly | ofNoChangeDir | ofEnableSizing;

  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
  Button2->OnClick = [this](TObject* sender) { Button2Click(sender); };
  Button3->OnClick = [this](TObject* sender) { Button3Click(sender); };
  Button4->OnClick = [this](TObject* sender) { Button4Click(sender); };
  Button5->OnClick = [this](TObject* sender) { Button5Click(sender); };
  Button6->OnClick = [this](TObject* sender) { Button6Click(sender); };
  OpenDialog1->OnCanClose = [this](TObject* sender, bool& canClose) { OpenDialog1CanClose(sender, canClose); };
}

void TForm1::FormCreate(TObject*) {
  // Integer division truncates toward zero, so a screen 3 pixels narrower than the window gives
  // Left -1, not -2.
  Left = (Screen->Width() - Width) / 2;
  Top = (Screen->Height() - Height) / 2;

  // A failed allocation has already asked the window to close (allocZeroed does); without these
  // tables nothing further can be prepared, so start-up ends here.
  session.fileChecks = static_cast<FileCheckEntry*>(stringPoolAlloc(kFileCheckSlots * sizeof(FileCheckEntry)));
  if (!session.fileChecks) return requestMainWindowClose();
  session.records = static_cast<InstallRecord*>(stringPoolAlloc(kRecordSlots * sizeof(InstallRecord)));
  if (!session.records) return requestMainWindowClose();
  session.targetFolder = static_cast<char*>(stringPoolAlloc(kTargetFolderSize));
  if (!session.targetFolder) return requestMainWindowClose();

  // Runs only after all three tables exist, so a failed allocation leaves programFilesDir and
  // tempDir unset.
  const char* programFiles = rtl::envLookup("ProgramFiles");
  // An unset ProgramFiles falls back to C:\Program Files, while a value that is set but empty is
  // kept as empty.
  session.programFilesDir = programFiles ? programFiles : "C:\\Program Files";
  const char* temp = rtl::envLookup("TEMP");
  // TMP is consulted only when TEMP is unset. With neither set, tempDir is the empty string, and
  // the install step then fails.
  if (!temp) temp = rtl::envLookup("TMP");
  session.tempDir = temp ? temp : "";

  // Without the registry buffer the window closes (allocZeroed asked for it); the registry then
  // counts as empty and the remaining steps use no missing block.
  session.registryText = static_cast<uint8_t*>(allocZeroed(kRegistryTextSize));
  if (session.registryText) loadRegistry();
  parseRegistry();

  // The caption changes only once start-up has come this far, so a window closed by a failed
  // allocation keeps "Form1".
  Caption = "VK2M Installation";
  showStartPage();
}

// Runs when the window closes, so Exit and the Installed page's Close both save the registry.
void TForm1::FormClose(TObject*, TCloseAction&) { saveRegistry(); }

// Help on the start, folder, ready, failed and confirmation pages; it returns from Help, and on
// the Inspect page it opens the details.
void TForm1::Button1Click(TObject*) {
  switch (wizard.wizardState) {
    case Start:
    case FolderEntry:
    case ReadyToInstall:
    case InstallFailed:
    case ConfirmOverwrite:
    case ConfirmRemoveModified:
      enterHelp();
      break;
    case Help:
      leaveHelp();
      break;
    case Inspect:
      showInspectDetails();
      break;
    default:
      break;
  }
}

// Steps one page back. It goes from the folder page to the start page, keeping the typed text, and
// from the later install pages to the folder page. In ConfirmUninstallModified it instead keeps
// the modified files.
void TForm1::Button2Click(TObject*) {
  switch (wizard.wizardState) {
    case Start:
      openInspectPage();
      break;
    case FolderEntry:
      folderBack();
      break;
    case ReadyToInstall:
    case InstallFailed:
    case ConfirmOverwrite:
    case ConfirmRemoveModified:
      showFolderPage();
      break;
    case Help:
      helpBackward();
      break;
    case Inspect:
      showStartPage();
      break;
    case InspectDetails:
    case ReadyToUninstall:
      openInspectPage();
      break;
    case ConfirmUninstallModified:
      keepModifiedFiles();
      break;
    default:
      break;
  }
}

void TForm1::Button3Click(TObject*) {
  switch (wizard.wizardState) {
    case Start:
      showFolderPage();
      break;
    case FolderEntry:
      folderNext();
      break;
    case ReadyToInstall:
      finishInstallation();
      break;
    case Installed:
      Close();
      break;
    case Help:
      helpForward();
      break;
    // Modified files found in the earlier installation get their own question before the finish
    // page. With modifiedCount 0 that question is skipped.
    case ConfirmOverwrite:
      if (registryState.modifiedCount > 0)
        showModifiedQuestion();
      else
        showFinishPage();
      break;
    case ConfirmRemoveModified:
      showFinishPage();
      break;
    case Inspect:
      startUninstall();
      break;
    case ConfirmUninstallModified:
      showUninstallConfirmPage();
      break;
    case ReadyToUninstall:
      finishUninstall();
      break;
    default:
      break;
  }
}

void TForm1::Button4Click(TObject*) { Close(); }

// Button5 and Button6 step backwards and forwards through the earlier installations or through
// files on the details page. On other pages they do nothing.
void TForm1::Button5Click(TObject*) {
  switch (wizard.wizardState) {
    case FolderEntry:
      browseFolder();
      break;
    case Inspect:
      showPreviousInstallation();
      break;
    case InspectDetails:
      showFileDetail(-1);
      break;
    default:
      break;
  }
}

void TForm1::Button6Click(TObject*) {
  switch (wizard.wizardState) {
    case Inspect:
      showNextInstallation();
      break;
    case InspectDetails:
      showFileDetail(+1);
      break;
    default:
      break;
  }
}

// folderDialogConfirmed leaves CanClose as it is and only copies the chosen path into Edit1.
void TForm1::OpenDialog1CanClose(TObject*, bool& CanClose) { folderDialogConfirmed(CanClose); }
