/*
 * Makes pooled NUL-terminated copies of registry text, builds joined paths of any length, and
 * tests names before they are joined.
 */
#include "registry/registry_text.h"

#include <cstring>

#include "support/join_path.h"
#include "support/memory.h"

char* copyToStringPool(const uint8_t* bytes, uint32_t length) {
  static char emptyText[1] = {'\0'};
  // At UINT32_MAX, length + 1 would wrap to 0, so the shared empty text is returned instead.
  if (length == UINT32_MAX) return emptyText;
  auto* copy = static_cast<char*>(stringPoolAlloc(length + 1));
  if (!copy) return emptyText;
  if (length > 0) std::memcpy(copy, bytes, length);
  copy[length] = '\0';  // already zero, but say so
  return copy;
}

std::string joinedPath(const char* folder, const char* name) {
  // joinPathSize gives the exact size, so joinPath never blanks the result. The resize then drops
  // the NUL.
  std::string path(joinPathSize(name, folder), '\0');
  joinPath(path.data(), path.size(), name, folder);
  path.resize(std::strlen(path.c_str()));
  return path;
}

bool isPlainFileName(const char* name) {
  if (!name || name[0] == '\0') return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strpbrk(name, "\\/:") == nullptr;
}
