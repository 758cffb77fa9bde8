// The ten help pages, shown in Label1 while the wizard is in the Help state.
#pragma once

constexpr int kHelpPageCount = 10;

// The text of page 1 to 10.
const char* helpPageText(int page);

// "<<" disabled on the first page, ">>" on the last, and the page's text in Label1.
void showHelpPage();
// "Help": opens help at the page that fits the current state.
void enterHelp();
// "Exit Help": back to the page help was opened from (the folder page after a failed run).
void leaveHelp();
// "<<" and ">>" in help.
void helpBackward();
void helpForward();
