// The desktop backend on FLTK 1.3: one real window whose widgets mirror the form's controls.
// After every event the properties of all controls are copied to the widgets (sync), so the
// program only ever sets plain properties.
#define VK2M_VCL_NAMESPACE_ONLY
#include "platform/vcl/fltk_backend.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/rtl.h"

namespace vcl {

namespace {

Fl_Color flColor(TColor color) {
  TRgb rgb = colorRgb(color);
  return fl_rgb_color(rgb.red, rgb.green, rgb.blue);
}

// Every font of the design maps to Helvetica at the same pixel height.
Fl_Font flFont(const TFont& font) { return font.Bold ? FL_HELVETICA_BOLD : FL_HELVETICA; }

// The banner: the decoded RGB pixels, unscaled, from the top left.
class PictureWidget : public Fl_Widget {
 public:
  explicit PictureWidget(TImage& image) : Fl_Widget(0, 0, 1, 1), image_(image) {}
  void draw() override {
    const TPicture& picture = image_.Picture;
    if (picture.Width <= 0 || picture.Height <= 0) return;
    int width = std::min(picture.Width, w());
    int height = std::min(picture.Height, h());
    fl_push_clip(x(), y(), width, height);
    fl_draw_image(picture.Pixels.data(), x(), y(), picture.Width, picture.Height, 3);
    fl_pop_clip();
  }

 private:
  TImage& image_;
};

// A label that shows its text exactly as it stands: line feeds break lines, nothing else is
// interpreted ('@' and '&' are ordinary characters). Transparent: the window shows through.
class TextWidget : public Fl_Widget {
 public:
  explicit TextWidget(TLabel& label) : Fl_Widget(0, 0, 1, 1), label_(label) {}
  void draw() override {
    fl_font(flFont(label_.Font), label_.Font.Height);
    fl_color(FL_BLACK);
    fl_draw(label_.Caption.c_str(), x(), y(), w(), h(), FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE, nullptr,
            0);
  }
  // The size of the text in the label's font, as AutoSize wants it.
  void measure(int& width, int& height) const {
    fl_font(flFont(label_.Font), label_.Font.Height);
    width = 0;
    height = 0;
    fl_measure(label_.Caption.c_str(), width, height, 0);
  }

 private:
  TLabel& label_;
};

// A push button that the Enter key presses when it has the focus, as Space does.
class PushButton : public Fl_Button {
 public:
  PushButton() : Fl_Button(0, 0, 1, 1) {}
  int handle(int event) override {
    if (event == FL_KEYBOARD && Fl::focus() == this &&
        (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
      do_callback();
      return 1;
    }
    return Fl_Button::handle(event);
  }
};

}  // namespace

struct FltkBackend::FormWindow {
  TForm* form = nullptr;
  std::unique_ptr<Fl_Double_Window> window;
  std::map<TControl*, Fl_Widget*> widgets;
  std::map<Fl_Widget*, std::string> shownTexts;  // the caption last given to each widget
};

FltkBackend& fltkBackend() {
  static FltkBackend backend;
  return backend;
}

FltkBackend::FltkBackend() = default;
FltkBackend::~FltkBackend() = default;

void FltkBackend::openDisplay() {
  if (displayOpen_) return;
  Fl::visual(FL_RGB);
  Fl::scheme("gtk+");
  TRgb face = colorRgb(clBtnFace);
  Fl::background(face.red, face.green, face.blue);
  fl_open_display();
  displayOpen_ = true;
}

int FltkBackend::screenWidth() {
  openDisplay();
  int x, y, w, h;
  Fl::screen_xywh(x, y, w, h, 0);
  return w;
}

int FltkBackend::screenHeight() {
  openDisplay();
  int x, y, w, h;
  Fl::screen_xywh(x, y, w, h, 0);
  return h;
}

void FltkBackend::onButton(Fl_Widget*, void* data) {
  auto* button = static_cast<TButton*>(data);
  TForm* form = button->Owner();
  Application->HandleEvent([button] { button->Click(); });
  fltkBackend().sync(*form);
}

void FltkBackend::onEditChanged(Fl_Widget* widget, void* data) {
  auto* edit = static_cast<TEdit*>(data);
  edit->Text = static_cast<Fl_Input*>(widget)->value();
}

void FltkBackend::onWindowClose(Fl_Widget*, void* data) {
  // FLTK also calls the window's callback for the Escape key; the window does not close on it.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  auto* form = static_cast<TForm*>(data);
  Application->HandleEvent([form] { form->Close(); });
  fltkBackend().sync(*form);
}

void FltkBackend::showForm(TForm& form) {
  openDisplay();
  auto entry = std::make_unique<FormWindow>();
  entry->form = &form;
  const int clientWidth = form.Width - 2 * kFrameWidth;
  const int clientHeight = form.Height - 2 * kFrameWidth - kCaptionBarHeight;
  entry->window = std::make_unique<Fl_Double_Window>(
      form.Left + kFrameWidth, form.Top + kFrameWidth + kCaptionBarHeight, clientWidth, clientHeight);
  Fl_Double_Window* window = entry->window.get();
  window->callback(onWindowClose, &form);

  // Widgets are made in tab order, since FLTK moves the focus in the order of its children.
  // Controls that never take the focus come first.
  std::vector<TControl*> order(form.Controls().begin(), form.Controls().end());
  std::stable_sort(order.begin(), order.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder < b->TabOrder; });
  for (TControl* control : order) {
    Fl_Widget* widget = nullptr;
    if (auto* image = dynamic_cast<TImage*>(control)) {
      widget = new PictureWidget(*image);
    } else if (auto* label = dynamic_cast<TLabel*>(control)) {
      widget = new TextWidget(*label);
    } else if (auto* button = dynamic_cast<TButton*>(control)) {
      auto* push = new PushButton();
      push->callback(onButton, button);
      widget = push;
    } else if (auto* edit = dynamic_cast<TEdit*>(control)) {
      auto* input = new Fl_Input(0, 0, 1, 1);
      input->when(FL_WHEN_CHANGED);
      input->callback(onEditChanged, edit);
      widget = input;
    } else {
      continue;
    }
    if (control->TabOrder < 0) widget->clear_visible_focus();
    entry->widgets[control] = widget;
  }
  // The controls keep their places when the window is resized: the only part that grows lies
  // outside the client area of the design.
  auto* growth = new Fl_Box(clientWidth, clientHeight, 1, 1);
  growth->box(FL_NO_BOX);
  window->resizable(growth);
  window->size_range(200, 150);
  window->end();

  FormWindow* shown = entry.get();
  windows_.push_back(std::move(entry));
  sync(form);
  window->show();
  // The first control in tab order that can take the focus has it when the window appears.
  for (TControl* control : order) {
    if (control->TabOrder < 0 || !control->Visible || !control->Enabled) continue;
    if (shown->widgets[control]->take_focus()) break;
  }
}

FltkBackend::FormWindow* FltkBackend::find(TForm& form) {
  for (auto& entry : windows_)
    if (entry->form == &form) return entry.get();
  return nullptr;
}

void FltkBackend::sync(TForm& form) {
  FormWindow* entry = find(form);
  if (!entry) return;
  Fl_Double_Window* window = entry->window.get();
  if (entry->shownTexts[window] != form.Caption) {
    window->copy_label(form.Caption.c_str());
    entry->shownTexts[window] = form.Caption;
  }
  window->color(flColor(form.Color));
  for (auto& [control, widget] : entry->widgets) {
    int width = control->Width;
    int height = control->Height;
    if (auto* label = dynamic_cast<TLabel*>(control)) {
      if (label->AutoSize) {
        static_cast<TextWidget*>(widget)->measure(width, height);
        label->Width = width;
        label->Height = height;
      }
    }
    widget->resize(control->Left, control->Top, width, height);
    if (control->Enabled)
      widget->activate();
    else
      widget->deactivate();
    if (auto* button = dynamic_cast<TButton*>(control)) {
      if (entry->shownTexts[widget] != button->Caption) {
        widget->copy_label(button->Caption.c_str());
        entry->shownTexts[widget] = button->Caption;
      }
      widget->labelfont(flFont(button->Font));
      widget->labelsize(button->Font.Height);
      widget->labelcolor(FL_BLACK);
    } else if (auto* edit = dynamic_cast<TEdit*>(control)) {
      auto* input = static_cast<Fl_Input*>(widget);
      if (edit->Text != input->value()) input->value(edit->Text.c_str());
      input->textfont(flFont(edit->Font));
      input->textsize(edit->Font.Height);
      input->color(flColor(edit->Color));
      input->readonly(edit->ReadOnly ? 1 : 0);
      if (edit->TabStop)
        input->set_visible_focus();
      else
        input->clear_visible_focus();
    }
    if (control->Visible)
      widget->show();
    else
      widget->hide();
  }
  window->redraw();
}

void FltkBackend::runMessageLoop(TForm& form) {
  FormWindow* entry = find(form);
  if (!entry) return;
  while (!form.Closed() && entry->window->shown()) Fl::wait();
}

void FltkBackend::formClosed(TForm& form) {
  if (FormWindow* entry = find(form)) entry->window->hide();
}

void FltkBackend::repaint(TForm& form) {
  sync(form);
  Fl::flush();  // draws the damaged window now and sends it to the display
}

std::optional<std::string> FltkBackend::runOpenDialog(TOpenDialog& dialog) {
  openDisplay();
  Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
  chooser.title(dialog.Title.c_str());
  chooser.options(Fl_Native_File_Chooser::NEW_FOLDER);
  // The initial folder is a path of the program's own form; the chooser wants the system's.
  char folder[4096];
  rtl::toSystemPath(dialog.InitialDir.c_str(), folder, sizeof folder);
  if (folder[0]) chooser.directory(folder);
  chooser.preset_file(dialog.FileName.c_str());
  if (chooser.show() != 0) return std::nullopt;
  const char* chosen = chooser.filename();
  if (!chosen || !*chosen) return std::nullopt;
  return std::string(chosen);
}

void FltkBackend::showException(const std::string& text) {
  openDisplay();
  fl_alert("%s", text.c_str());
}

}  // namespace vcl
