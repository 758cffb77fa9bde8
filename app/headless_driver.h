// The installer on the headless backend, driven by one action per input line:
//   click N     presses ButtonN (1 to 6); a hidden or disabled button is refused with
//               "refused: ButtonN is hidden" or "refused: ButtonN is disabled"
//   type TEXT   replaces Edit1's text with the rest of the line (possibly empty); refused with
//               "refused: Edit1 is hidden" or "refused: Edit1 is read-only"
//   show        prints the page as one JSON line: state, caption, color, label, edit {text,
//               visible, readOnly, color, tabStop}, buttons (six {caption, visible, enabled})
//   close       the window's close box
// While the open-file dialog is shown, the next line answers it: "pick TEXT" confirms it with
// the full path TEXT, "cancel" cancels it; when it opens, {"dialog": {title, initialDir,
// fileName}} is printed. The end of input closes the window. Standard output carries nothing
// else; lines that are not actions are reported on the error stream and skipped.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace vcl {
class TForm;
class TOpenDialog;
}  // namespace vcl

// Runs the whole program with this input and output; gives its exit status.
int runHeadlessInstaller(std::istream& in, std::ostream& out, std::ostream& errors);

// A JSON string literal: quotes, backslashes and control characters escaped, and every byte of
// 0x80 or above written as \u00XX.
std::string jsonText(const std::string& text);
// The page of Form1 as the "show" action prints it (without the line feed).
std::string pageJson();

class HeadlessDriver {
 public:
  HeadlessDriver(std::istream& in, std::ostream& out, std::ostream& errors)
      : in_(in), out_(out), errors_(errors) {}
  // The message loop: one action per line until the window closes or the input ends, which
  // closes the window.
  void run(vcl::TForm& form);
  // One action line.
  void perform(const std::string& line);
  // The person at the open-file dialog.
  std::optional<std::string> answerDialog(vcl::TOpenDialog& dialog);

 private:
  void complain(const std::string& what);
  std::istream& in_;
  std::ostream& out_;
  std::ostream& errors_;
  long lineNumber_ = 0;
};
