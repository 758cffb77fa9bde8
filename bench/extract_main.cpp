// vk2m-extract: the installation run without the window, for the extraction benchmark.
//
//   vk2m-extract TARGET_FOLDER
//
// Prepares TARGET_FOLDER (created when missing, refused when not empty) and extracts the three
// built-in archives into it exactly as "Finish" does, decoder trace files included (in the
// working folder). The registry is left alone: TEMP must name an existing folder, but nothing is
// written there. Prints the page text of the result; the exit status is 0 on success.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "payload/installation_run.h"
#include "support/installer_session.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::strlen(argv[1]) >= kTargetFolderSize) {
    std::fprintf(stderr, "usage: vk2m-extract TARGET_FOLDER (at most %u characters)\n", kTargetFolderSize - 1);
    return 2;
  }
  static std::vector<uint8_t> registryText(kRegistryTextSize);
  static std::vector<InstallRecord> records(kRecordSlots);
  static std::vector<FileCheckEntry> fileChecks(kFileCheckSlots);
  static std::vector<char> targetFolder(kTargetFolderSize);
  std::strcpy(targetFolder.data(), argv[1]);
  const char* temp = std::getenv("TEMP");
  session.tempDir = temp ? temp : std::getenv("TMP");
  session.targetFolder = targetFolder.data();
  session.registryText = registryText.data();
  session.records = records.data();
  session.fileChecks = fileChecks.data();

  int result = prepareInstallation();
  if (result == 0) result = runInstallation();
  std::printf("%s\n", installationResultText(result).c_str());
  return result == 0 ? 0 : 1;
}
