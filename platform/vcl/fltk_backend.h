// The desktop backend: a real window drawn with FLTK 1.3.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vcl/backend.h"

class Fl_Widget;

namespace vcl {

class FltkBackend : public WindowBackend {
 public:
  // A form's Width and Height include a frame on each side and a caption bar; the client area
  // that holds the controls is what remains.
  static constexpr int kFrameWidth = 4;
  static constexpr int kCaptionBarHeight = 26;

  FltkBackend();
  ~FltkBackend() override;

  int screenWidth() override;
  int screenHeight() override;
  void showForm(TForm& form) override;
  void runMessageLoop(TForm& form) override;
  void formClosed(TForm& form) override;
  void repaint(TForm& form) override;
  std::optional<std::string> runOpenDialog(TOpenDialog& dialog) override;
  void showException(const std::string& text) override;

 private:
  struct FormWindow;
  void openDisplay();
  FormWindow* find(TForm& form);
  // Copies every property of the form's controls to their widgets and schedules a redraw.
  void sync(TForm& form);
  static void onButton(Fl_Widget* widget, void* data);
  static void onEditChanged(Fl_Widget* widget, void* data);
  static void onWindowClose(Fl_Widget* widget, void* data);

  bool displayOpen_ = false;
  std::vector<std::unique_ptr<FormWindow>> windows_;
};

FltkBackend& fltkBackend();

}  // namespace vcl
