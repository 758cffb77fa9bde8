// vk2m-setup-headless: the installer without a display, driven by actions on standard input
// (see app/headless_driver.h). It uses the environment as it finds it.
#include <iostream>

#include "app/headless_driver.h"

int main() {
  std::ios::sync_with_stdio(false);
  return runHeadlessInstaller(std::cin, std::cout, std::cerr);
}
