// The backend without a display: controls keep their properties and nothing is drawn. Whoever
// drives it (a test, or the scripted program) plays the person: it supplies the message loop
// and answers the open-file dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/vcl/backend.h"

namespace vcl {

class HeadlessBackend : public WindowBackend {
 public:
  // The message loop: called once the main form is shown; it returns when it has nothing more
  // to do (the form may still be open then).
  std::function<void(TForm&)> messageLoop;
  // The person at the dialog: the confirmed full path, or nothing to cancel.
  std::function<std::optional<std::string>(TOpenDialog&)> answerDialog;
  // The standard report of an escaped exception; without one it goes to standard error.
  std::function<void(const std::string&)> reportException;

  // Called by every immediate repaint, with the form as it is drawn.
  std::function<void(TForm&)> onRepaint;

  int screenWidthPixels = 1024;
  int screenHeightPixels = 768;
  int repaintCount = 0;
  bool formShown = false;

  int screenWidth() override { return screenWidthPixels; }
  int screenHeight() override { return screenHeightPixels; }
  void showForm(TForm& form) override;
  void runMessageLoop(TForm& form) override;
  void formClosed(TForm& form) override;
  void repaint(TForm& form) override;
  std::optional<std::string> runOpenDialog(TOpenDialog& dialog) override;
  void showException(const std::string& text) override;

  // Back to the state after construction (for tests).
  void reset();
};

HeadlessBackend& headlessBackend();

}  // namespace vcl
