// Builds "folder\name" for file paths.
#pragma once

#include <cstddef>

// Writes the folder, a backslash and the name into dest as one NUL-terminated text; with an
// absent or empty folder, the name alone. The folder is used unchanged (a folder ending in a
// backslash gives two in a row). When the result does not fit in capacity bytes, dest becomes
// the empty text, which names no file. Returns dest.
char* joinPath(char* dest, size_t capacity, const char* name, const char* folder);

// Bytes needed for joinPath of these texts, the NUL included.
size_t joinPathSize(const char* name, const char* folder);
