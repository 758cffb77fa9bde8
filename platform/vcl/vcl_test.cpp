/*
 * Tests the window layer against the headless backend, whose hooks play the person and the message
 * loop. The fixture resets the backend singleton and the application before and after each test,
 * because both are process-wide and forms or hooks left over would leak into the next test.
 */
#include "platform/vcl/vcl.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/vcl/headless_backend.h"
#include "platform/vcl/jpeg_encode.h"

namespace {

class Vcl : public ::testing::Test {
 protected:
  void SetUp() override {
    headlessBackend().reset();
    // reset() does not touch the global backend pointer, so the headless backend is installed
    // explicitly in case an earlier test chose another.
    setWindowBackend(&headlessBackend());
    Application->Reset();
  }
  void TearDown() override {
    Application->Reset();
    headlessBackend().reset();
  }
};

// A form that records what happens to it.
struct ProbeForm : TForm {
  // Both handlers append here in order, so a test can check that a close requested in OnCreate
  // runs only after "create done".
  std::vector<std::string> events;
  bool closeInCreate = false;
  // The action OnClose hands back; caNone vetoes the close.
  TCloseAction answer = caHide;
  ProbeForm() {
    OnCreate = [this](TObject*) {
      events.push_back("create");
      if (closeInCreate) Close();
      events.push_back("create done");
    };
    OnClose = [this](TObject*, TCloseAction& action) {
      events.push_back("close");
      action = answer;
    };
  }
};

TEST_F(Vcl, CloseDuringCreationWaitsForTheEndOfCreateAndTheWindowIsNeverShown) {
  struct ClosingForm : ProbeForm {
    ClosingForm() { closeInCreate = true; }
  };
  ClosingForm* form = nullptr;
  Application->CreateForm(form);
  // The Close inside OnCreate is deferred: adoptForm calls it after the handler finishes, which is
  // why "close" follows "create done".
  EXPECT_EQ(form->events, (std::vector<std::string>{"create", "create done", "close"}));
  EXPECT_TRUE(form->Closed());
  bool loopRan = false;
  headlessBackend().messageLoop = [&](TForm&) { loopRan = true; };
  // Run returns at once because the main form is already closed, so neither showForm nor the loop
  // runs.
  Application->Run();
  EXPECT_FALSE(loopRan);
  EXPECT_FALSE(headlessBackend().formShown);
}

TEST_F(Vcl, CloseRunsOnCloseOnceAndCaNoneKeepsTheWindowOpen) {
  ProbeForm* form = nullptr;
  Application->CreateForm(form);
  form->answer = caNone;
  form->Close();
  EXPECT_FALSE(form->Closed());
  form->answer = caHide;
  form->Close();
  // This third Close finds closed_ set and returns before OnClose, so only two "close" events are
  // recorded.
  form->Close();
  EXPECT_TRUE(form->Closed());
  EXPECT_EQ(form->events, (std::vector<std::string>{"create", "create done", "close", "close"}));
}

TEST_F(Vcl, FirstFormCreatedIsTheMainFormAndRunShowsItAndRunsTheLoop) {
  ProbeForm* first = nullptr;
  ProbeForm* second = nullptr;
  Application->CreateForm(first);
  Application->CreateForm(second);
  EXPECT_EQ(Application->MainForm(), first);
  TForm* looped = nullptr;
  // The loop checks that the form is shown, then closes it; Close calls formClosed, which clears
  // formShown before Run returns.
  headlessBackend().messageLoop = [&](TForm& form) {
    looped = &form;
    EXPECT_TRUE(headlessBackend().formShown);
    form.Close();
  };
  Application->Run();
  EXPECT_EQ(looped, first);
  EXPECT_FALSE(headlessBackend().formShown);
}

TEST_F(Vcl, OpenDialogRunsCanCloseWithTheConfirmedNameAndStaysOpenWhenRefused) {
  TForm owner;
  TOpenDialog dialog(&owner);
  std::vector<std::string> answers = {"/a/first", "/a/second"};
  size_t asked = 0;
  headlessBackend().answerDialog = [&](TOpenDialog&) -> std::optional<std::string> {
    // Yields "/a/first", then "/a/second", and cancels once both are used.
    if (asked < answers.size()) return answers[asked++];
    return std::nullopt;
  };
  std::vector<std::string> seen;
  dialog.OnCanClose = [&](TObject* sender, bool& canClose) {
    EXPECT_EQ(sender, &dialog);
    seen.push_back(dialog.FileName);
    // On the first confirmation seen has size 1, so the name is refused and Execute asks again; on
    // the second it has size 2, so Execute returns true.
    canClose = seen.size() == 2;  // refuse the first name
  };
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(seen, answers);
  EXPECT_EQ(dialog.FileName, "/a/second");

  // Cancelled: no CanClose, FileName untouched.
  asked = answers.size();
  seen.clear();
  EXPECT_FALSE(dialog.Execute());
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(dialog.FileName, "/a/second");
}

TEST_F(Vcl, AnEscapedExceptionIsReportedAndTheLoopGoesOn) {
  std::vector<std::string> reports;
  headlessBackend().reportException = [&](const std::string& text) { reports.push_back(text); };
  bool after = false;
  Application->HandleEvent([] { throw Exception("it broke"); });
  Application->HandleEvent([&] { after = true; });
  EXPECT_EQ(reports, std::vector<std::string>{"it broke"});
  EXPECT_TRUE(after);
}

TEST_F(Vcl, JpegPictureDecodesWhatTheEncoderMade) {
  const int width = 40, height = 24;
  std::vector<uint8_t> rgb(width * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgb[(y * width + x) * 3];
      // Four flat colour quadrants meet at x = 20 and y = 12; each point checked below lies at
      // least eight pixels from both lines.
      p[0] = x < 20 ? 200 : 20;
      p[1] = 90;
      p[2] = y < 12 ? 30 : 220;
    }
  std::vector<uint8_t> jpeg = encodeBaselineJpeg(rgb.data(), width, height, 95);
  ASSERT_FALSE(jpeg.empty());
  TPicture picture;
  ASSERT_TRUE(picture.LoadJpeg(jpeg.data(), jpeg.size()));
  EXPECT_EQ(picture.Width, width);
  EXPECT_EQ(picture.Height, height);
  ASSERT_EQ(picture.Pixels.size(), rgb.size());
  // Lossy, but close away from the colour edges.
  for (auto [x, y] : {std::pair{4, 4}, {34, 4}, {4, 20}, {34, 20}})
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(picture.Pixels[(y * width + x) * 3 + c], rgb[(y * width + x) * 3 + c], 12) << x << "," << y;
}

TEST_F(Vcl, DamagedJpegLeavesThePictureUnchanged) {
  // Data that libjpeg cannot decode makes LoadJpeg return false without touching Width or Pixels.
  const uint8_t garbage[] = {0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3, 4};
  TPicture picture;
  picture.Width = 7;
  EXPECT_FALSE(picture.LoadJpeg(garbage, sizeof garbage));
  // A null pointer or zero size is refused before libjpeg is called.
  EXPECT_FALSE(picture.LoadJpeg(nullptr, 0));
  EXPECT_EQ(picture.Width, 7);
  EXPECT_TRUE(picture.Pixels.empty());
}

}  // namespace
