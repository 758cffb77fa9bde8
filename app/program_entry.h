// The program: the application object, the main window Form1 and the message loop, on whichever
// window backend is in use.
#pragma once

// Initialises the application, creates Form1 (its FormCreate runs), runs the message loop until
// the window closes, and gives the exit status 0. An exception that escapes is shown by the
// application's standard report.
int runInstaller();
