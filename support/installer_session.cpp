/*
 * Defines the shared session and resets it by assigning a default-constructed value.
 */
#include "support/installer_session.h"

InstallerSession session;

void resetInstallerSession() { session = InstallerSession{}; }
