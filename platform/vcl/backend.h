// What a backend of the window layer does: it turns the forms and controls of vcl.h into
// something a person (or a script) sees and uses. The program chooses one before it creates a
// form; the controls themselves know nothing about it.
#pragma once

#include <optional>
#include <string>

#include "platform/vcl/vcl.h"

namespace vcl {

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  virtual int screenWidth() = 0;
  virtual int screenHeight() = 0;
  // Makes the main form visible for the first time.
  virtual void showForm(TForm& form) = 0;
  // Handles events until the form has closed.
  virtual void runMessageLoop(TForm& form) = 0;
  // The form has closed: take the window away, which ends the message loop.
  virtual void formClosed(TForm& form) = 0;
  // Shows every pending change of the form at once.
  virtual void repaint(TForm& form) = 0;
  // Shows the dialog (or keeps it shown) until the person confirms a name or cancels: the full
  // path of the confirmed name, or nothing when cancelled.
  virtual std::optional<std::string> runOpenDialog(TOpenDialog& dialog) = 0;
  // The standard report of an exception that escaped to the application.
  virtual void showException(const std::string& text) = 0;
};

// The backend in use; the headless one until a program sets another.
WindowBackend& windowBackend();
void setWindowBackend(WindowBackend* backend);

}  // namespace vcl
