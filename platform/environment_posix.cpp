/*
 * Wraps setenv and unsetenv with 0/-1 results. It also fills in ProgramFiles and TEMP for a
 * desktop session from HOME and XDG_CACHE_HOME, making the cache folder when it is missing.
 */
#include "platform/environment.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace rtl {

int envSet(const char* name, const char* value) { return setenv(name, value, 1) == 0 ? 0 : -1; }

int envUnset(const char* name) { return unsetenv(name) == 0 ? 0 : -1; }

namespace {

bool isFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates the folder and every missing folder above it (private to the user); true when the
// folder exists afterwards.
bool makeFolders(const std::string& path) {
  if (path.empty()) return false;
  // The search starts at index 1 so that an absolute path never asks for an empty name. For
  // "/a/b/c" it makes "/a", then "/a/b", then "/a/b/c". Errors such as an existing folder are
  // ignored; only the final check decides the result.
  for (size_t cut = path.find('/', 1); cut != std::string::npos; cut = path.find('/', cut + 1))
    mkdir(path.substr(0, cut).c_str(), 0700);
  mkdir(path.c_str(), 0700);
  return isFolder(path);
}

const char* nonEmpty(const char* name) {
  const char* value = std::getenv(name);
  // An empty HOME or XDG_CACHE_HOME counts as unset here. ProgramFiles, TEMP and TMP are tested
  // with plain getenv, so an empty value there counts as set.
  return value && *value ? value : nullptr;
}

}  // namespace

void supplyDesktopSessionEnvironment() {
  const char* home = nonEmpty("HOME");
  if (!std::getenv("ProgramFiles") && home) envSet("ProgramFiles", (std::string(home) + "/.local/opt").c_str());
  if (!std::getenv("TEMP") && !std::getenv("TMP")) {
    std::string cache;
    if (const char* xdg = nonEmpty("XDG_CACHE_HOME"))
      cache = xdg;
    else if (home)
      cache = std::string(home) + "/.cache";
    if (!cache.empty() && makeFolders(cache)) envSet("TEMP", cache.c_str());
  }
}

}  // namespace rtl
