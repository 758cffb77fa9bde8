// Writes the text of one device header.
#pragma once

#include <string>

#include "tools/devices/device_data.h"

namespace devices {

std::string deviceHeader(const DeviceRow& device, const Catalogue& catalogue);

}  // namespace devices
