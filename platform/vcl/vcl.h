// The window layer the installer is written against: an application object, the screen, one
// kind of form and the few controls it holds. Every control is a plain object holding its
// properties; the program sets and reads them. A backend (backend.h) makes them visible: the
// headless one keeps properties only, the desktop one draws a real window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vcl {

enum TColor { clBtnFace, clWindow, clWhite };

// "clBtnFace", "clWindow" or "clWhite".
const char* colorName(TColor color);

struct TRgb {
  uint8_t red, green, blue;
};
TRgb colorRgb(TColor color);

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = 11;  // character height in pixels
  bool Bold = false;
};

// The platform's exception class: what an escaped exception reports is its text.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TForm;

class TControl : public TObject {
 public:
  explicit TControl(TForm* owner);
  TForm* Owner() const { return owner_; }

  std::string Name;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  bool Enabled = true;
  TFont Font;
  int TabOrder = -1;  // -1: the control never takes the focus

 private:
  TForm* owner_;
};

class TButton : public TControl {
 public:
  using TControl::TControl;
  std::string Caption;
  TNotifyEvent OnClick;
  // What a press does: the OnClick event. Callers check Visible and Enabled first.
  void Click();
};

// A multi-line text; with AutoSize the desktop backend sizes it to the text.
class TLabel : public TControl {
 public:
  using TControl::TControl;
  std::string Caption;
  bool AutoSize = true;
};

class TEdit : public TControl {
 public:
  using TControl::TControl;
  std::string Text;
  TColor Color = clWindow;
  bool ReadOnly = false;
  bool TabStop = true;
};

// An RGB picture of 3 bytes per pixel, rows top to bottom.
struct TPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;
  // Decodes a baseline JPEG; false (picture unchanged) when the data cannot be decoded.
  bool LoadJpeg(const uint8_t* data, size_t size);
};

class TImage : public TControl {
 public:
  using TControl::TControl;
  TPicture Picture;
};

class TOpenDialog;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

enum TOpenOption { ofHideReadOnly = 1, ofNoChangeDir = 2, ofEnableSizing = 4 };

class TOpenDialog : public TObject {
 public:
  explicit TOpenDialog(TForm* owner) : owner_(owner) {}
  TForm* Owner() const { return owner_; }

  std::string Name;
  std::string Title;
  std::string InitialDir;
  std::string FileName;  // after a confirmation: the full path of the chosen or typed name
  unsigned Options = 0;  // TOpenOption flags
  TCloseQueryEvent OnCanClose;

  // Shows the dialog and waits. A confirmation sets FileName and runs OnCanClose before the
  // dialog closes; when that clears CanClose the dialog stays open. True when confirmed.
  bool Execute();

 private:
  TForm* owner_;
};

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm : public TObject {
 public:
  TForm();
  ~TForm() override;

  std::string Name;
  std::string Caption;
  TColor Color = clBtnFace;
  int Left = 0, Top = 0;
  int Width = 0, Height = 0;  // the outer size, frame and caption bar included
  TFont Font;
  TNotifyEvent OnCreate;
  TCloseEvent OnClose;

  // The close request: runs OnClose and, unless it answers caNone, closes the window, which
  // ends the application when this is its main form. A request made while the form is being
  // created is carried out as soon as the creation is complete, before the window is shown.
  void Close();
  // Draws the window now, with every pending change, without waiting for the message loop.
  void Repaint();

  bool Closed() const { return closed_; }
  const std::vector<TControl*>& Controls() const { return controls_; }

  // Control creation: the form owns every control it makes.
  template <typename T>
  T* Make() {
    auto control = std::make_unique<T>(this);
    T* raw = control.get();
    owned_.push_back(std::move(control));
    if constexpr (std::is_base_of_v<TControl, T>) controls_.push_back(raw);
    return raw;
  }

 private:
  friend class TApplication;
  bool creating_ = false;
  bool closePending_ = false;
  bool closed_ = false;
  std::vector<std::unique_ptr<TObject>> owned_;
  std::vector<TControl*> controls_;
};

class TScreen {
 public:
  int Width() const;
  int Height() const;
};

class TApplication {
 public:
  void Initialize();
  // Creates a form of class T, stores it in `reference` (before its OnCreate runs, so that the
  // create handler may use it), makes the first form created the main form, and runs OnCreate.
  template <typename T>
  void CreateForm(T*& reference) {
    auto form = std::make_unique<T>();
    reference = form.get();
    adoptForm(std::move(form));
  }
  // Shows the main form and runs the message loop until the main form closes. Returns at once
  // when the main form closed before it was shown.
  void Run();
  TForm* MainForm() const { return mainForm_; }
  // The standard report of an exception that escaped to the application.
  void ShowException(const std::exception& e);
  // Runs an event handler; an exception escaping it is reported and the loop goes on.
  void HandleEvent(const std::function<void()>& handler);
  // Forgets every form (for tests).
  void Reset();

 private:
  void adoptForm(std::unique_ptr<TForm> form);
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
};

extern TApplication* Application;
extern TScreen* Screen;

}  // namespace vcl

// The program writes the platform's names as they stand (TForm, Application, Screen, ...). The
// desktop backend also sees the X11 headers, which have a type named Screen; it defines
// VK2M_VCL_NAMESPACE_ONLY and writes vcl:: instead.
#ifndef VK2M_VCL_NAMESPACE_ONLY
using namespace vcl;
#endif
