#include "app/install_page.h"

#include "app/basis.h"
#include "app/wizard_state.h"
#include "payload/installation_run.h"

void finishInstallation() {
  TForm1& f = *Form1;
  f.Label1->Caption = "Please wait - installing files";
  f.Button1->Visible = false;
  f.Button2->Visible = false;
  f.Button3->Visible = false;
  f.Button4->Visible = false;
  // The run blocks the window; the wait text and the hidden buttons must show before it starts.
  f.Repaint();

  int result = prepareInstallation();
  if (result == 0) result = runInstallation();

  f.Label1->Caption = installationResultText(result);
  if (result == 0) {
    f.Edit1->Visible = false;
    f.Button3->Visible = true;
    f.Button3->Caption = "OK";
    wizard.wizardState = Installed;
  } else {
    f.Button1->Visible = true;
    f.Button2->Visible = true;
    f.Button4->Visible = true;
    wizard.wizardState = InstallFailed;
  }
}
