#include "app/folder_entry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/form_testing.h"

namespace {

TEST(FolderName, TrailingSeparatorAndAcceptance) {
  struct Case {
    const char* typed;
    const char* stored;
    bool accepted;
  };
  const Case cases[] = {
      {"C:\\Program Files\\tvlo\\VK2M", "C:\\Program Files\\tvlo\\VK2M", true},
      {"C:\\Program Files\\tvlo\\VK2M\\", "C:\\Program Files\\tvlo\\VK2M", true},
      {"C:\\a\\\\", "C:\\a\\", true},  // only one separator is dropped
      {"C:/work/", "C:/work", true},
      {"D:\\a:b", "D:\\a:b", true},  // only the first colon counts
      {"work", "work", true},
      {"\\\\server\\share", "\\\\server\\share", true},
      {"C:\\", "C:", false},
      {"C:", "C:", false},
      {"C:x", "C:x", false},
      {"", "", false},
      {"\\", "", false},
      {"/", "", false},
  };
  for (const Case& c : cases) {
    char folder[260];
    std::strcpy(folder, c.typed);
    trimTrailingSeparator(folder);
    EXPECT_STREQ(folder, c.stored) << c.typed;
    EXPECT_EQ(folderNameAcceptable(folder), c.accepted) << c.typed;
  }
}

TEST(FolderName, BrowseResultDropsARepeatedLastComponent) {
  struct Case {
    const char* chosen;
    const char* result;
  };
  const Case cases[] = {
      {"C:\\Program Files\\tvlo\\VK2M", "C:\\Program Files\\tvlo\\VK2M"},        // picked the parent
      {"C:\\Program Files\\tvlo\\VK2M\\VK2M", "C:\\Program Files\\tvlo\\VK2M"},  // inside VK2M
      {"C:\\Program Files\\tvlo\\VK2M\\vk2m", "C:\\Program Files\\tvlo\\VK2M"},  // typed in lower case
      {"/home/u/opt/vk2m/VK2M", "/home/u/opt/vk2m"},
      {"C:\\VK2M", "C:\\VK2M"},          // drive root: the previous component is empty
      {"C:VK2M\\VK2M", "C:VK2M"},        // the colon ends the previous component
      {"VK2M\\VK2M", "VK2M"},            // no earlier separator: from the start
      {"VK2M", "VK2M"},                  // no separator
      {"\\VK2M", "\\VK2M"},              // the separator is the first character
      {"C:\\x\\VK2\\VK2M", "C:\\x\\VK2\\VK2M"},    // different lengths
      {"C:\\x\\VK2N\\VK2M", "C:\\x\\VK2N\\VK2M"},  // one differing byte
      {"C:\\x\\VK2M\\", "C:\\x\\VK2M\\"},          // empty last component
      {"C:\\x\\[\\{", "C:\\x\\["},                 // bytes equal once 0x20 is set
  };
  for (const Case& c : cases) EXPECT_EQ(dropRepeatedLastComponent(c.chosen), c.result) << c.chosen;
}

using FolderPage = InstallerFormTest;

TEST_F(FolderPage, TargetFolderNeverTakesMoreThan249Characters) {
  createForm();
  Form1->Button3->Click();  // Install
  ASSERT_EQ(wizard.wizardState, FolderEntry);

  const std::string longest = "C:\\" + std::string(246, 'a');
  ASSERT_EQ(longest.size(), 249u);
  Form1->Edit1->Text = longest + "b";
  Form1->Button3->Click();  // Next: refused, cut at the buffer's end
  EXPECT_EQ(wizard.wizardState, FolderEntry);
  EXPECT_EQ(Form1->Label1->Caption, kFolderRefusedText);
  EXPECT_EQ(std::string(session.targetFolder), longest);
  EXPECT_EQ(Form1->Edit1->Text, longest + "b");

  Form1->Edit1->Text = std::string(1000, 'x');
  Form1->Button2->Click();  // Back keeps what fits
  EXPECT_EQ(wizard.wizardState, Start);
  EXPECT_EQ(std::string(session.targetFolder), std::string(249, 'x'));

  Form1->Button3->Click();
  Form1->Edit1->Text = longest;
  Form1->Button3->Click();  // exactly 249 characters fit
  EXPECT_EQ(wizard.wizardState, ReadyToInstall);
  EXPECT_EQ(std::string(session.targetFolder), longest);
}

TEST_F(FolderPage, BrowseOpensInTheTypedFolderAndOnlyTheEditTakesTheResult) {
  createForm();
  Form1->Button3->Click();  // Install
  const std::string suggested = session.targetFolder;
  Form1->Edit1->Text = "D:\\nowhere\\at all";
  std::vector<std::string> opened;
  std::optional<std::string> answer = "D:\\tools\\VK2M\\vk2m";
  headlessBackend().answerDialog = [&](TOpenDialog& dialog) {
    opened = {dialog.Title, dialog.InitialDir, dialog.FileName};
    return answer;
  };
  Form1->Button5->Click();  // Browse
  EXPECT_EQ(opened, (std::vector<std::string>{"Enter Folder Name", "D:\\nowhere\\at all", "VK2M"}));
  EXPECT_EQ(Form1->Edit1->Text, "D:\\tools\\VK2M");
  EXPECT_EQ(session.targetFolder, suggested);
  EXPECT_EQ(wizard.wizardState, FolderEntry);

  answer = std::nullopt;  // cancelled: nothing changes
  Form1->Button5->Click();
  EXPECT_EQ(opened[1], "D:\\tools\\VK2M");
  EXPECT_EQ(Form1->Edit1->Text, "D:\\tools\\VK2M");
}

}  // namespace
