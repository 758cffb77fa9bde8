// The main window of the installer, Form1: its controls and its event handlers. All state lives
// in the process-wide records (the installer session, the registry state, the wizard globals);
// the handlers decide from the wizard state what a click means.
#pragma once

#include "platform/vcl/vcl.h"

class TForm1 : public TForm {
 public:
  TImage* Image1;
  TButton* Button1;
  TButton* Button2;
  TButton* Button3;
  TButton* Button4;
  TEdit* Edit1;
  TLabel* Label1;
  TButton* Button5;
  TOpenDialog* OpenDialog1;
  TButton* Button6;

  void FormCreate(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button5Click(TObject* Sender);
  void OpenDialog1CanClose(TObject* Sender, bool& CanClose);
  void Button6Click(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);

  // The window and its controls as designed, with their events connected.
  TForm1();
};

extern TForm1* Form1;

// Asks the main window to close (what an exhausted heap does).
void requestMainWindowClose();
