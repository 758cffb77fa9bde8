// Installation records parsed from the registry text, the current installation, and matching a
// chosen folder against the recorded installations.
#pragma once

void parseRegistry();
// 1 when targetFolder is the folder of a present record (matchedRecord is then set), else 0.
int matchTargetFolder();
