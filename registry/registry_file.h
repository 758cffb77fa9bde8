// The registry file "_VK2MFLI.TMP" in the TEMP folder: loading, appending and writing back.
#pragma once

#include <cstdint>

constexpr const char* kRegistryFileName = "_VK2MFLI.TMP";

void loadRegistry();
// Appends a NUL-terminated text to the registry text, or nothing when it does not fit.
void appendRegistryText(const char* text);
// Appends the line of a new installation (product text, quoted folder, the three bundle headers,
// end mark) as a new record: whole, or not at all when it does not fit. Gives true when added.
bool appendInstallationLine(const char* folder, const char* const bundleHeaders[3]);
// Writes the kept lines back when something changed; 0 when written, deleted or nothing to do.
int saveRegistry();
