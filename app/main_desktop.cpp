// vk2m-setup: the installer in a desktop window.
#include "app/program_entry.h"
#include "platform/environment.h"
#include "platform/vcl/fltk_backend.h"

int main() {
  rtl::supplyDesktopSessionEnvironment();
  setWindowBackend(&fltkBackend());
  return runInstaller();
}
