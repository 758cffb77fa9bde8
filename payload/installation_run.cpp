/*
 * Drives an installation in two calls. prepareInstallation resets the run counters, checks the
 * TEMP folder and the archive checksums, removes an earlier installation recorded for the chosen
 * folder, and then checks or creates the target folder. runInstallation then extracts each archive
 * in turn and, when no failure score is left, stores the elapsed time and appends the registry
 * line. installationResultText turns either call's code into the page text.
 */
#include "payload/installation_run.h"

#include <cstdio>
#include <cstring>

#include "payload/bundle_extraction.h"
#include "payload/folder_chain.h"
#include "payload/payload_archives.h"
#include "payload/run_state.h"
#include "payload/run_timing.h"
#include "platform/rtl.h"
#include "registry/inspection.h"
#include "registry/registry_file.h"
#include "registry/registry_state.h"
#include "support/installer_session.h"

namespace {

constexpr int kTempFolderMissing = 3;

}  // namespace

int prepareInstallation() {
  // Holds the start moment within the minute until runInstallation turns it into elapsed
  // hundredths.
  runState.elapsedCentis = centisWithinMinute(rtl::localTimeOfDay());
  runState.installResult = 0;
  runState.filesWritten = 0;
  runState.bytesWritten = 0;

  if (!session.tempDir || session.tempDir[0] == '\0' || !rtl::pathExists(session.tempDir)) {
    return kTempFolderMissing;
  }
  // Checked before the uninstall and the folder step, so a damaged record (7) leaves the disk and
  // the registry as they were.
  if (int damaged = verifyArchives(); damaged != 0) return damaged;
  if (registryState.matchedRecord >= 0) uninstallRecord(registryState.matchedRecord, true);
  return prepareTargetFolder(session.targetFolder);
}

int runInstallation() {
  for (uint32_t k = 0; k < kArchiveCount; ++k) {
    const PayloadArchive& archive = archiveTable.archives[k];
    extractArchive(archive.stream(), archive.streamLength, k);
  }
  // A score of 100 or more returns before the timing and the registry line, so a failed run adds
  // no record.
  if (runState.installResult >= 100) return runState.installResult;

  runState.elapsedCentis = elapsedCentis(runState.elapsedCentis, centisWithinMinute(rtl::localTimeOfDay()));
  const char* headers[kArchiveCount];
  for (uint32_t k = 0; k < kArchiveCount; ++k) headers[k] = reinterpret_cast<const char*>(session.bundleHeader[k]);
  // The line is added whole or not at all; a registry too full for it loses only this record.
  appendInstallationLine(session.targetFolder, headers);
  return 0;
}

std::string installationResultText(int result) {
  char text[kTargetFolderSize + 256];
  switch (result) {
    case 0:
      // The time is shown in milliseconds as the elapsed hundredths times ten: 235 gives 2350 ms.
      std::snprintf(text, sizeof text,
                    "Installation is completed ** %u files, total %u kB (from %u kB in %d ms).\n"
                    "Files README.TXT and INSTALL.TXT are found in folder\n\"%s\"",
                    runState.filesWritten, runState.bytesWritten / 1024, payloadSizeKb,
                    runState.elapsedCentis * 10, session.targetFolder ? session.targetFolder : "");
      return text;
    case 1:
      return "Installation failed (folder is not empty)";
    case 2:
      return "Installation failed (folder name error)";
    case kTempFolderMissing:
      return "Environment variable TEMP (TMP) is not correct set!";
    default:
      std::snprintf(text, sizeof text, "Installation failed (system error %u)", static_cast<unsigned>(result));
      return text;
  }
}
