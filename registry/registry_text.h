// Small helpers shared by the registry's files: copies of registry text into the string pool,
// and joined paths of any length.
#pragma once

#include <cstdint>
#include <string>

// A NUL-terminated copy of length bytes from the string pool; the empty text when the pool
// cannot supply it. An embedded NUL ends the copy's text there.
char* copyToStringPool(const uint8_t* bytes, uint32_t length);
// folder, a backslash and name (joinPath's rule), in a buffer as large as it needs.
std::string joinedPath(const char* folder, const char* name);
// A name that stays inside its folder when joined to it: not empty, not "." or "..", and without
// '\', '/' or ':'. File names read from the registry file are used only when they are plain.
bool isPlainFileName(const char* name);
