/*
 * Drives the installer from a text stream. runHeadlessInstaller installs hooks on the headless
 * backend, so the application's message loop becomes HeadlessDriver::run and each open-file dialog
 * becomes HeadlessDriver::answerDialog. run reads lines and hands each one to perform, which
 * checks a control's visibility, enabling and read-only flag before acting on it. pageJson and
 * jsonText turn Form1's controls into one JSON line. run and answerDialog read the same input and
 * share the line counter that complain reports, so dialog answers are counted as lines too.
 */
#include "app/headless_driver.h"

#include <istream>
#include <ostream>

#include "app/basis.h"
#include "app/program_entry.h"
#include "app/wizard_state.h"
#include "platform/vcl/headless_backend.h"

namespace {

const char* boolText(bool value) { return value ? "true" : "false"; }

// Maps 1 to 6 onto Form1's Button1 to Button6 and anything else to null; Form1 must already exist,
// because it is dereferenced before n is checked.
TButton* buttonNumber(int n) {
  TForm1& f = *Form1;
  TButton* buttons[] = {f.Button1, f.Button2, f.Button3, f.Button4, f.Button5, f.Button6};
  return n >= 1 && n <= 6 ? buttons[n - 1] : nullptr;
}

// The text after the action word and one blank; empty when the line is the word alone.
bool splitAction(const std::string& line, const std::string& word, std::string& rest) {
  if (line == word) {
    rest.clear();
    return true;
  }
  // The word must be followed by one blank, so "clicked" and "click5" are not click; "type  x"
  // gives the rest " x", keeping its second blank.
  if (line.compare(0, word.size() + 1, word + " ") == 0) {
    rest = line.substr(word.size() + 1);
    return true;
  }
  return false;
}

}  // namespace

std::string jsonText(const std::string& text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out = "\"";
  // The loop iterates as unsigned so that bytes from 0x80 up compare as large values, not negative
  // ones.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c >= 0x7F) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string pageJson() {
  TForm1& f = *Form1;
  std::string json = "{\"state\":";
  // The keys come in a fixed order, and the tests rely on the line starting with the state.
  json += jsonText(wizardStateName(wizard.wizardState));
  json += ",\"caption\":" + jsonText(f.Caption);
  json += ",\"color\":" + jsonText(colorName(f.Color));
  json += ",\"label\":" + jsonText(f.Label1->Caption);
  json += ",\"edit\":{\"text\":" + jsonText(f.Edit1->Text);
  json += ",\"visible\":" + std::string(boolText(f.Edit1->Visible));
  json += ",\"readOnly\":" + std::string(boolText(f.Edit1->ReadOnly));
  json += ",\"color\":" + jsonText(colorName(f.Edit1->Color));
  json += ",\"tabStop\":" + std::string(boolText(f.Edit1->TabStop)) + "}";
  json += ",\"buttons\":[";
  // Writes six entries, Button1 first, each with caption, visible and enabled; a comma goes before
  // every entry but the first.
  for (int n = 1; n <= 6; ++n) {
    TButton* b = buttonNumber(n);
    if (n > 1) json += ",";
    json += "{\"caption\":" + jsonText(b->Caption) + ",\"visible\":" + boolText(b->Visible) +
            ",\"enabled\":" + boolText(b->Enabled) + "}";
  }
  return json + "]}";
}

void HeadlessDriver::complain(const std::string& what) {
  errors_ << "vk2m-setup-headless: line " << lineNumber_ << ": " << what << "\n" << std::flush;
}

void HeadlessDriver::run(TForm& form) {
  std::string line;
  // Closed is tested before each read, so lines after the one that closed the window stay unread
  // in the stream.
  while (!form.Closed() && std::getline(in_, line)) {
    // Every line read is counted, blank ones included, so complaints name the line as it stands in
    // the input.
    ++lineNumber_;
    perform(line);
  }
  // If the input ends while the window is still open, it is closed through the same HandleEvent
  // call that the close action uses.
  if (!form.Closed()) Application->HandleEvent([&form] { form.Close(); });
}

void HeadlessDriver::perform(const std::string& line) {
  std::string rest;
  if (line.empty()) return;
  if (splitAction(line, "click", rest)) {
    // Only a single character is accepted as the number, so "click", "click 7" and "click 12" all
    // give a number outside 1 to 6 and a complaint.
    const int n = rest.size() == 1 ? rest[0] - '0' : 0;
    TButton* button = buttonNumber(n);
    if (!button) return complain("click needs a button number from 1 to 6");
    // Hidden is checked before disabled, so a button that is both is reported as hidden.
    if (!button->Visible) {
      out_ << "refused: Button" << n << " is hidden\n" << std::flush;
    } else if (!button->Enabled) {
      out_ << "refused: Button" << n << " is disabled\n" << std::flush;
    } else {
      Application->HandleEvent([button] { button->Click(); });
    }
  } else if (splitAction(line, "type", rest)) {
    TEdit* edit = Form1->Edit1;
    // The checks run in the order hidden, disabled, read-only, and only the first that applies is
    // reported.
    if (!edit->Visible)
      out_ << "refused: Edit1 is hidden\n" << std::flush;
    else if (!edit->Enabled)
      out_ << "refused: Edit1 is disabled\n" << std::flush;
    else if (edit->ReadOnly)
      out_ << "refused: Edit1 is read-only\n" << std::flush;
    else
      edit->Text = rest;
  } else if (line == "show") {
    out_ << pageJson() << "\n" << std::flush;
  } else if (line == "close") {
    Application->HandleEvent([] { Form1->Close(); });
  } else if (splitAction(line, "pick", rest) || line == "cancel") {
    complain("no dialog is open");
  } else {
    complain("unknown action: " + line);
  }
}

std::optional<std::string> HeadlessDriver::answerDialog(TOpenDialog& dialog) {
  // The dialog's fields are printed before any answer is read, so a script can see the suggested
  // file name first.
  out_ << "{\"dialog\":{\"title\":" << jsonText(dialog.Title) << ",\"initialDir\":" << jsonText(dialog.InitialDir)
       << ",\"fileName\":" << jsonText(dialog.FileName) << "}}\n"
       << std::flush;
  std::string line, rest;
  while (std::getline(in_, line)) {
    ++lineNumber_;
    // Blank lines are skipped; any other line that is neither cancel nor pick TEXT is reported,
    // and the dialog keeps waiting.
    if (line.empty()) continue;
    if (line == "cancel") return std::nullopt;
    // A "pick" with nothing after it answers with an empty string, not a cancel.
    if (splitAction(line, "pick", rest)) return rest;
    complain("the open-file dialog is shown: answer it with pick TEXT or cancel");
  }
  // If the input ends while the dialog waits, that counts as cancel; run then finds the input
  // ended and closes the window.
  return std::nullopt;
}

int runHeadlessInstaller(std::istream& in, std::ostream& out, std::ostream& errors) {
  HeadlessDriver driver(in, out, errors);
  HeadlessBackend& backend = headlessBackend();
  // The hooks hold the driver and the error stream by reference, so they are valid only while this
  // call runs. The backend must be selected before runInstaller creates Form1.
  backend.messageLoop = [&driver](TForm& form) { driver.run(form); };
  backend.answerDialog = [&driver](TOpenDialog& dialog) { return driver.answerDialog(dialog); };
  backend.reportException = [&errors](const std::string& text) { errors << "Exception: " << text << "\n"; };
  setWindowBackend(&backend);
  return runInstaller();
}
