/*
 * Implements the display-free backend by recording state and passing each decision to the hooks
 * its driver sets. When a hook is unset, the loop does nothing, the dialog counts as cancelled,
 * and an exception goes to standard error.
 */
#include "platform/vcl/headless_backend.h"

#include <cstdio>

namespace vcl {

HeadlessBackend& headlessBackend() {
  static HeadlessBackend backend;
  return backend;
}

void HeadlessBackend::showForm(TForm&) { formShown = true; }

void HeadlessBackend::runMessageLoop(TForm& form) {
  if (messageLoop) messageLoop(form);
}

void HeadlessBackend::formClosed(TForm&) { formShown = false; }

void HeadlessBackend::repaint(TForm& form) {
  ++repaintCount;
  if (onRepaint) onRepaint(form);
}

std::optional<std::string> HeadlessBackend::runOpenDialog(TOpenDialog& dialog) {
  if (!answerDialog) return std::nullopt;
  return answerDialog(dialog);
}

void HeadlessBackend::showException(const std::string& text) {
  if (reportException) {
    reportException(text);
    return;
  }
  std::fprintf(stderr, "Exception: %s\n", text.c_str());
}

// Assigning a default-constructed object returns the hooks, counters, shown flag and screen size
// to their initial values.
void HeadlessBackend::reset() { *this = HeadlessBackend{}; }

}  // namespace vcl
