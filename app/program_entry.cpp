/*
 * Points the memory state's close request at requestMainWindowClose, then runs the application;
 * the status is 0 whether or not an exception was shown.
 */
#include "app/program_entry.h"

#include <exception>

#include "app/basis.h"
#include "platform/vcl/vcl.h"
#include "support/memory.h"

int runInstaller() {
  memoryState.closeRequest = requestMainWindowClose;
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  return 0;
}
