#include "support/join_path.h"

#include <cstring>

size_t joinPathSize(const char* name, const char* folder) {
  size_t folderLength = folder ? std::strlen(folder) : 0;
  // For example, folder "ab" and "NAME.TXT" need 2 + 1 + 8 + 1 = 12 bytes. An empty folder adds no
  // backslash.
  return folderLength + (folderLength > 0 ? 1 : 0) + std::strlen(name) + 1;
}

char* joinPath(char* dest, size_t capacity, const char* name, const char* folder) {
  if (capacity == 0) return dest;
  // A result that does not fit writes only dest[0], leaving the rest of the buffer untouched.
  if (joinPathSize(name, folder) > capacity) {
    dest[0] = '\0';
    return dest;
  }
  size_t position = 0;
  if (folder) {
    size_t folderLength = std::strlen(folder);
    std::memmove(dest, folder, folderLength);
    position = folderLength;
    if (folderLength > 0) dest[position++] = '\\';
  }
  // Copies the name together with its NUL terminator.
  std::memmove(dest + position, name, std::strlen(name) + 1);
  return dest;
}
