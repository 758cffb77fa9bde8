/*
 * Checks start-up and the finish page on the headless backend. It covers where the window lands,
 * what FormCreate takes from the environment, how an exhausted heap stops start-up before the
 * window appears, the banner's decoded size, and what the finish page shows while installing and
 * after it fails without a temporary folder.
 */
#include "app/basis.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/form_testing.h"
#include "app/headless_driver.h"

namespace {

using Startup = InstallerFormTest;

TEST_F(Startup, CentresTheWindowTruncatingTowardZero) {
  struct Case {
    int screenWidth, screenHeight, left, top;
  };
  // Left is (screen width - 741) / 2 and Top is (screen height - 434) / 2. A 1024 x 768 screen
  // gives 283 / 2 = 141 and 334 / 2 = 167.
  const Case cases[] = {
      {1024, 768, 141, 167},
      {741, 434, 0, 0},
      {738, 431, -1, -1},  // -3 / 2 is -1
      {1920, 1080, 589, 323},
  };
  for (const Case& c : cases) {
    // Each case starts from clean records and a new form.
    resetAll();
    headlessBackend().screenWidthPixels = c.screenWidth;
    headlessBackend().screenHeightPixels = c.screenHeight;
    createForm();
    EXPECT_EQ(Form1->Left, c.left) << c.screenWidth;
    EXPECT_EQ(Form1->Top, c.top) << c.screenHeight;
  }
}

TEST_F(Startup, ReadsProgramFilesAndTempFromTheEnvironment) {
  struct Case {
    const char* programFiles;
    const char* temp;
    const char* tmp;
    const char* programFilesDir;
    const char* tempDir;
  };
  const Case cases[] = {
      {"D:\\Apps", "T:\\temp", "T:\\tmp", "D:\\Apps", "T:\\temp"},
      {nullptr, nullptr, "T:\\tmp", "C:\\Program Files", "T:\\tmp"},
      {"D:\\Apps", nullptr, nullptr, "D:\\Apps", ""},
      {"", "", "T:\\tmp", "", ""},  // set but empty still counts as set
  };
  for (const Case& c : cases) {
    resetAll();
    setEnv("ProgramFiles", c.programFiles);
    setEnv("TEMP", c.temp);
    setEnv("TMP", c.tmp);
    createForm();
    EXPECT_STREQ(session.programFilesDir, c.programFilesDir);
    EXPECT_STREQ(session.tempDir, c.tempDir);
    EXPECT_EQ(Form1->Caption, "VK2M Installation");
    EXPECT_EQ(wizard.wizardState, Start);
  }
}

TEST_F(Startup, AnExhaustedHeapClosesTheWindowBeforeItIsShown) {
  // Set before the form exists, so the first pool allocation in FormCreate fails.
  memoryState.heapExhausted = true;
  bool loopRan = false;
  headlessBackend().messageLoop = [&](TForm&) { loopRan = true; };
  Application->CreateForm(Form1);
  EXPECT_TRUE(Form1->Closed());
  // Start-up stopped at the first missing block: nothing after it ran.
  EXPECT_EQ(session.fileChecks, nullptr);
  EXPECT_EQ(session.records, nullptr);
  EXPECT_EQ(session.tempDir, nullptr);
  EXPECT_EQ(Form1->Caption, "Form1");
  // Run on a closed form neither enters the message loop nor shows the window.
  Application->Run();
  EXPECT_FALSE(loopRan);
  EXPECT_FALSE(headlessBackend().formShown);
}

TEST_F(Startup, TheBannerIsDecodedInto733By189Pixels) {
  createForm();
  const TPicture& banner = Form1->Image1->Picture;
  EXPECT_EQ(banner.Width, 733);
  EXPECT_EQ(banner.Height, 189);
  // Three bytes per pixel: 733 x 189 x 3 = 415,611.
  EXPECT_EQ(banner.Pixels.size(), 733u * 189u * 3u);
}

using FinishPage = InstallerFormTest;

TEST_F(FinishPage, TheWaitPageIsDrawnBeforeTheRunAndAFailureLeavesHelpBackExit) {
  setEnv("TEMP", nullptr);
  setEnv("TMP", nullptr);
  createForm();
  std::string drawn;
  // Exactly one repaint happens during Finish. It shows the wait text with all four buttons
  // hidden, before the failure page replaces it.
  headlessBackend().onRepaint = [&](TForm&) { drawn = pageJson(); };
  Form1->Button3->Click();  // Install
  Form1->Button3->Click();  // Next
  ASSERT_EQ(wizard.wizardState, ReadyToInstall);
  Form1->Button3->Click();  // Finish
  EXPECT_EQ(headlessBackend().repaintCount, 1);
  EXPECT_NE(drawn.find("\"label\":\"Please wait - installing files\""), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("\"buttons\":[{\"caption\":\"Help\",\"visible\":false,\"enabled\":true},"
                       "{\"caption\":\"Back\",\"visible\":false,\"enabled\":true},"
                       "{\"caption\":\"Finish\",\"visible\":false,\"enabled\":true},"
                       "{\"caption\":\"Exit\",\"visible\":false,\"enabled\":true}"),
            std::string::npos)
      << drawn;
  EXPECT_EQ(wizard.wizardState, InstallFailed);
  EXPECT_EQ(Form1->Label1->Caption, "Environment variable TEMP (TMP) is not correct set!");
  EXPECT_TRUE(Form1->Button1->Visible);
  EXPECT_TRUE(Form1->Button2->Visible);
  EXPECT_FALSE(Form1->Button3->Visible);
  EXPECT_TRUE(Form1->Button4->Visible);
  EXPECT_TRUE(Form1->Edit1->Visible);
}

}  // namespace
