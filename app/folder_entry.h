// The folder page: how the edit's text becomes targetFolder, which names "Next" accepts, and
// what the browse dialog puts into the edit.
#pragma once

#include <string>

// targetFolder <- Edit1's text. targetFolder holds at most 249 characters: a longer text is cut
// there (never written past the buffer) and false is given.
bool readFolderField();
// Drops one '\' or '/' from the end of the text, if it has one.
void trimTrailingSeparator(char* folder);
// Not empty, and either no colon or a separator right after the first colon.
bool folderNameAcceptable(const char* folder);
// "...\X\X" -> "...\X" when the last two components are the same name (letters in either case).
std::string dropRepeatedLastComponent(const std::string& path);

// "Back" on the folder page: keeps the text typed so far and shows the start page.
void folderBack();
// "Next" on the folder page: refuses the name, or asks about the installation found in the
// folder, or shows the finish page.
void folderNext();
// "Browse": the open-file dialog, starting in the folder typed so far.
void browseFolder();
// The dialog's confirmation: its full path, less a repeated last component, goes into Edit1.
void folderDialogConfirmed(bool& canClose);

constexpr const char* kFolderRefusedText = "Folder name is not acceptable, please change it!";
