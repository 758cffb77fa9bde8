// The installation run behind "Finish": preparation, extraction of the three archives, and the
// new registry line, with its result as a code and the page text for that code.
#pragma once

#include <string>

// 0, or 1, 2, 3, 4, 5, 7 (see installationResultText).
int prepareInstallation();
// 0, or the extraction score (100 or more) of a failed run.
int runInstallation();
// The completion text for 0, else the failure text for the code.
std::string installationResultText(int result);
