/*
 * Checks jsonText against fixed cases, then drives the whole installer through
 * runHeadlessInstaller with scripted input. Each test compares standard output, the error stream,
 * the exit status and the state Form1 is left in. The Headless tests use the InstallerFormTest
 * fixture from form_testing.h.
 */
#include "app/headless_driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/form_testing.h"

namespace {

TEST(JsonText, EscapesQuotesBackslashesControlsAndHighBytes) {
  struct Case {
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"C:\\a \"b\"", "\"C:\\\\a \\\"b\\\"\""},
      {"one\ntwo\r\tx", "\"one\\ntwo\\r\\tx\""},
      {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001F\\u007F\""},
      {"p\xE5 \x80\xFF", "\"p\\u00E5 \\u0080\\u00FF\""},
      {"", "\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(jsonText(c.text), c.json) << c.text;
}

using Headless = InstallerFormTest;

struct Outcome {
  int status;
  std::string out;
  std::string errors;
};

Outcome runWith(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out, errors;
  int status = runHeadlessInstaller(in, out, errors);
  return {status, out.str(), errors.str()};
}

TEST_F(Headless, RefusesWhatAPersonCouldNotDoAndReportsHiddenFirst) {
  Outcome run = runWith(
      "click 5\n"      // Browse is hidden on the start page
      "type nothing\n"  // the edit is read-only on the start page
      "click 1\n"      // Help
      "type x\n"       // the edit is hidden in help
      "click 2\n"      // "<<" is disabled on page 1
      "click 5\n");
  // A refused action does nothing, so each refusal is one output line and the error stream stays
  // empty.
  EXPECT_EQ(run.out,
            "refused: Button5 is hidden\n"
            "refused: Edit1 is read-only\n"
            "refused: Edit1 is hidden\n"
            "refused: Button2 is disabled\n"
            "refused: Button5 is hidden\n");
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.status, 0);
}

TEST_F(Headless, LinesThatAreNoActionsGoToTheErrorStreamOnly) {
  // The blank fifth line is counted but not reported, and show still runs after the complaints.
  Outcome run = runWith("jump\nclick 7\nclick\npick C:\\x\n\nshow\n");
  EXPECT_EQ(run.errors,
            "vk2m-setup-headless: line 1: unknown action: jump\n"
            "vk2m-setup-headless: line 2: click needs a button number from 1 to 6\n"
            "vk2m-setup-headless: line 3: click needs a button number from 1 to 6\n"
            "vk2m-setup-headless: line 4: no dialog is open\n");
  // 17 is the length of the expected prefix, so only the start of the JSON line is compared.
  EXPECT_EQ(run.out.compare(0, 17, "{\"state\":\"Start\","), 0) << run.out;
}

TEST_F(Headless, TheDialogTakesTheNextAnswerLineAndInputAfterCloseIsNotRead) {
  Outcome run = runWith(
      "click 3\n"
      "type \n"
      "click 5\n"
      "click 3\n"  // not an answer: reported, the dialog stays
      "pick /opt/VK2M/VK2M\n"
      "close\n"
      "show\n");
  // Only the dialog line appears: show comes after close, and the loop stops reading once the
  // window is closed.
  EXPECT_EQ(run.out,
            "{\"dialog\":{\"title\":\"Enter Folder Name\",\"initialDir\":\"\",\"fileName\":\"VK2M\"}}\n");
  EXPECT_EQ(run.errors,
            "vk2m-setup-headless: line 4: the open-file dialog is shown: answer it with pick TEXT or cancel\n");
  // Picking /opt/VK2M/VK2M leaves /opt/VK2M in Edit1, with the last component dropped.
  EXPECT_EQ(Form1->Edit1->Text, "/opt/VK2M");
  EXPECT_TRUE(Form1->Closed());
}

TEST_F(Headless, TheEndOfInputClosesTheWindowAlsoWhileTheDialogIsShown) {
  // The input ends while the Browse dialog waits, so the missing answer acts as cancel, the window
  // closes, and the wizard stays on the folder page.
  Outcome run = runWith("click 3\nclick 5\n");
  EXPECT_TRUE(Form1->Closed());
  EXPECT_EQ(wizard.wizardState, FolderEntry);
  EXPECT_EQ(run.status, 0);
}

}  // namespace
