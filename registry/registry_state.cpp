/*
 * Defines the one process-wide RegistryState and resets it to its defaults.
 */
#include "registry/registry_state.h"

RegistryState registryState;

void resetRegistryState() { registryState = RegistryState{}; }
