// The process-wide record that every part of the installer shares, created at start-up and
// alive until exit, and the record types kept in it.
#pragma once

#include <cstdint>

constexpr const char* kProductText = "VK2M FREE 1.8C";
constexpr uint32_t kTargetFolderSize = 250;        // 249 characters and the NUL
constexpr uint32_t kRegistryTextSize = 1638400;    // 0x190000
constexpr uint32_t kRecordSlots = 250;
constexpr uint32_t kFileCheckSlots = 1000;

// One parsed line of the registry file.
struct InstallRecord {
  char* folder;           // the folder between the quotes
  char* product;          // product text, blank and quoted folder, as shown on the inspection page
  uint32_t lineStart;     // offset of the line's first byte in registryText
  uint32_t lineEnd;       // just past the line feed; 0 when absent or uninstalled
  uint32_t entriesStart;  // offset of the first file entry
  bool removalFailed;     // an uninstall of this installation could not remove everything
};

enum FileStatus : uint32_t { FileOk = 0, FileModified = 1, FileMissing = 2 };

// One scanned file of an installation.
struct FileCheckEntry {
  char* name;
  uint32_t size;
  uint32_t dateWord;
  uint32_t status;  // FileStatus
};

struct InstallerSession {
  const char* programFilesDir = nullptr;
  const char* tempDir = nullptr;
  char* targetFolder = nullptr;    // kTargetFolderSize bytes
  uint8_t* registryText = nullptr; // kRegistryTextSize bytes
  uint32_t registryLength = 0;
  InstallRecord* records = nullptr;  // kRecordSlots
  uint32_t recordCount = 0;
  int32_t selectedRecord = 0;
  const char* selectedFolder = nullptr;
  const char* selectedProduct = nullptr;
  FileCheckEntry* fileChecks = nullptr;  // kFileCheckSlots
  uint8_t* bundleHeader[3] = {nullptr, nullptr, nullptr};
  uint32_t bundleCursor = 0;
  uint32_t bundleBytesLeft = 0;
};
extern InstallerSession session;

// Back to the state before start-up (for tests; blocks handed out stay allocated).
void resetInstallerSession();
