// The pin tables of a device: which port pin or supply sits at which pin of each package, and the
// functions each port pin shares with the peripherals.
#pragma once

#include <string>
#include <vector>

#include "tools/devices/device_data.h"
#include "tools/devices/register_layout.h"

namespace devices {

struct PackagePin {
  int number = 0;
  std::string name;
  std::vector<std::string> functions;
};

struct Package {
  std::string names;  // "PDIP, SOIC"
  std::vector<PackagePin> pins;
};

std::vector<Package> pinTables(const DeviceRow& device, const DeviceLayout& layout);

}  // namespace devices
