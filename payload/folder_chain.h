// The target folder before files are written into it: the missing folders of its chain are
// created, and an existing folder must be empty.
#pragma once

// Checks or creates the folder named by folder (a writable text). 0 when the folder is ready;
// 1 it exists and is not empty; 4 it exists but lists no entry (a file, or unreadable); 5 it
// lists exactly one entry; 2 a folder of the chain cannot be created, the text then being cut
// after that folder. Where a missing part is created, the separators at its cuts become
// backslashes.
int prepareTargetFolder(char* folder);
