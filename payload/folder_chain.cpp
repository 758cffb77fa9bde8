#include "payload/folder_chain.h"

#include <cstring>
#include <vector>

#include "platform/rtl.h"
#include "support/join_path.h"

namespace {

int checkExistingFolder(const char* folder) {
  std::vector<char> pattern(joinPathSize("*.*", folder));
  joinPath(pattern.data(), pattern.size(), "*.*", folder);
  // "." and ".." are listed like any entry, so an empty folder lists exactly two.
  int entries = rtl::folderListCount(pattern.data());
  if (entries == 0) return 4;
  if (entries == 1) return 5;
  if (entries >= 3) return 1;
  return 0;
}

}  // namespace

int prepareTargetFolder(char* folder) {
  size_t cut = std::strlen(folder);
  int missing = 0;
  // Walk up the chain, cutting the text at each separator, until an existing folder is named.
  while (!rtl::pathExists(folder)) {
    size_t separator = cut;
    while (separator > 0 && folder[separator - 1] != '\\' && folder[separator - 1] != '/') --separator;
    cut = separator > 0 ? separator - 1 : 0;
    ++missing;
    if (cut == 0) break;
    folder[cut] = '\0';
  }
  if (missing == 0) return checkExistingFolder(folder);

  // Create the missing folders from the outermost inwards, mending each cut with a backslash.
  for (int n = 0; n < missing; ++n) {
    if (cut > 0) folder[cut] = '\\';
    cut = std::strlen(folder);
    if (rtl::folderCreate(folder) != 0) return 2;
  }
  return 0;
}
