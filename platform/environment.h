// Changing the process environment, and what a desktop session on this platform lacks compared
// with the one the installer was made for.
#pragma once

namespace rtl {

// Sets (replacing) or removes a variable; 0 on success, -1 otherwise.
int envSet(const char* name, const char* value);
int envUnset(const char* name);

// Gives the desktop program the variables every Windows session has: where ProgramFiles is
// unset it becomes a folder the user can write ($HOME/.local/opt); where both TEMP and TMP are
// unset, TEMP becomes an existing per-user folder ($XDG_CACHE_HOME, else $HOME/.cache, made when
// missing). Variables that are set are left alone.
void supplyDesktopSessionEnvironment();

}  // namespace rtl
