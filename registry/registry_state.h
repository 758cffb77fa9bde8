// Process-wide values of the registry of installations, beside the InstallerSession fields.
#pragma once

#include <cstdint>

struct RegistryState {
  bool registryChanged = false;  // the registry file is written back when the window closes
  int versionMatch = 0;          // 0 another version, 1 same version, 2 after an uninstall
  int32_t matchedRecord = -1;    // the recorded installation in the chosen folder, or -1
  uint32_t fileCheckCount = 0;
  uint32_t modifiedCount = 0;
  uint32_t missingCount = 0;
  int8_t recordKind = 0;
  int32_t lastScannedRecord = -1;
  int32_t detailsCursor = 0;
  bool removeModified = false;

  // When the parser stopped at a damaged line, the loaded text belongs to no record. The
  // write-back keeps it all the same (so no earlier installation is forgotten), except the
  // damaged line [damagedLineStart, damagedLineEnd) and an unterminated tail past unparsedEnd.
  bool parseStopped = false;
  uint32_t damagedLineStart = 0;
  uint32_t damagedLineEnd = 0;
  uint32_t unparsedEnd = 0;
};
extern RegistryState registryState;

void resetRegistryState();
