/*
 * Implements the window layer's behaviour over a replaceable backend: the form lifecycle
 * (creation, deferred and vetoable close), the application's main-form bookkeeping and event
 * handling, and the open-dialog retry loop. Every visible effect goes through windowBackend(),
 * which uses the headless backend until setWindowBackend installs another, so the backend must be
 * set before the first form or screen query meant to use it.
 */
#include "platform/vcl/vcl.h"

#include "platform/vcl/backend.h"
#include "platform/vcl/headless_backend.h"

namespace vcl {

namespace {

TApplication theApplication;
TScreen theScreen;
WindowBackend* currentBackend = nullptr;

}  // namespace

TApplication* Application = &theApplication;
TScreen* Screen = &theScreen;

// The backend is chosen on first use. Passing null to setWindowBackend makes the next call fall
// back to the headless backend.
WindowBackend& windowBackend() {
  if (!currentBackend) currentBackend = &headlessBackend();
  return *currentBackend;
}

void setWindowBackend(WindowBackend* backend) { currentBackend = backend; }

const char* colorName(TColor color) {
  switch (color) {
    case clBtnFace:
      return "clBtnFace";
    case clWindow:
      return "clWindow";
    case clWhite:
      return "clWhite";
  }
  return "?";
}

TRgb colorRgb(TColor color) {
  switch (color) {
    case clBtnFace:
      return {240, 240, 240};
    case clWindow:
    case clWhite:
      return {255, 255, 255};
  }
  return {0, 0, 0};
}

TControl::TControl(TForm* owner) : owner_(owner) {}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

// Loops until the person cancels, which returns false and leaves FileName as it was, or until
// OnCanClose leaves canClose true. A refused name stays in FileName while the dialog is asked
// again.
bool TOpenDialog::Execute() {
  for (;;) {
    std::optional<std::string> confirmed = windowBackend().runOpenDialog(*this);
    if (!confirmed) return false;
    FileName = *confirmed;
    bool canClose = true;
    if (OnCanClose) OnCanClose(this, canClose);
    if (canClose) return true;
  }
}

TForm::TForm() = default;
TForm::~TForm() = default;

void TForm::Close() {
  if (closed_) return;
  // Inside OnCreate the request is only recorded. adoptForm replays it once creation ends, so
  // OnClose never runs on a form whose create handler is still running.
  if (creating_) {
    closePending_ = true;
    return;
  }
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  closed_ = true;
  windowBackend().formClosed(*this);
}

void TForm::Repaint() {
  if (!closed_) windowBackend().repaint(*this);
}

int TScreen::Width() const { return windowBackend().screenWidth(); }
int TScreen::Height() const { return windowBackend().screenHeight(); }

void TApplication::Initialize() {}

void TApplication::adoptForm(std::unique_ptr<TForm> form) {
  TForm* raw = form.get();
  forms_.push_back(std::move(form));
  if (!mainForm_) mainForm_ = raw;
  raw->creating_ = true;
  try {
    if (raw->OnCreate) raw->OnCreate(raw);
  } catch (...) {
    raw->creating_ = false;
    throw;
  }
  raw->creating_ = false;
  if (raw->closePending_) {
    raw->closePending_ = false;
    raw->Close();
  }
}

void TApplication::Run() {
  if (!mainForm_ || mainForm_->Closed()) return;
  windowBackend().showForm(*mainForm_);
  windowBackend().runMessageLoop(*mainForm_);
}

void TApplication::ShowException(const std::exception& e) { windowBackend().showException(e.what()); }

void TApplication::HandleEvent(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowException(e);
  }
}

void TApplication::Reset() {
  mainForm_ = nullptr;
  forms_.clear();
}

}  // namespace vcl
