/*
 * Builds the pin tables of a device header. portPins names every port bit P<letter><bit> and gives
 * the pins their functions: MCLR on one pin, analog channels over the ANSEL ports, then the
 * layout's peripheral functions. physicalOrder puts supplies at fixed pin numbers and fills the
 * other numbers with those port pins in order, and pinTables names the packages by pin count. Port
 * pins beyond the free numbers are left out; free numbers beyond the port pins become NC.
 */
#include "tools/devices/pin_map.h"

#include <algorithm>

namespace devices {
namespace {

struct PortPin {
  std::string name;
  std::vector<std::string> functions;
};

std::vector<PortPin> portPins(const DeviceRow& device, const DeviceLayout& layout) {
  std::vector<PortPin> pins;
  for (const Port& port : layout.ports) {
    for (int bit = 0; bit < port.bits; ++bit) {
      pins.push_back(PortPin{std::string("P") + port.letter + std::to_string(bit), {}});
    }
  }
  if (pins.empty()) return pins;
  const size_t count = pins.size();
  // MCLR goes on the fourth port pin, or the last one when there are fewer than four.
  const size_t resetPin = std::min<size_t>(3, count - 1);
  pins[resetPin].functions.push_back("MCLR");

  // Analog channels run over the analog ports in order.
  int channel = 0;
  // Each ANSEL instance names a port by its first letter; first sums the widths of the ports
  // before it, so with an 8-bit port A, port B's channels start at pin index 8.
  for (const auto& block : device.blocks) {
    if (block.first != "ANSEL") continue;
    for (const std::string& letter : block.second) {
      size_t first = 0;
      for (const Port& port : layout.ports) {
        if (port.letter == letter[0]) {
          for (int bit = 0; bit < port.bits && first + bit < count; ++bit) {
            pins[first + bit].functions.push_back("AN" + std::to_string(channel++));
          }
          break;
        }
        first += port.bits;
      }
    }
  }

  // Peripheral functions are spread over the port pins, three pins apart, around the package.
  size_t cursor = count / 2;
  for (const std::string& function : layout.pinFunctions) {
    if (function == "SEG") {
      // count - 8 segments, capped at 48 and at least one, start at pin index 8 and wrap: 12 pins
      // give SEG0-SEG3 on indexes 8-11.
      size_t segments = std::min<size_t>(count > 8 ? count - 8 : 1, 48);
      for (size_t n = 0; n < segments; ++n) pins[(8 + n) % count].functions.push_back("SEG" + std::to_string(n));
      continue;
    }
    // With 12 pins and reset at index 3, functions land on 6, 9, 0, then 4 instead of 3, then 7.
    if (cursor % count == resetPin) cursor += 1;
    pins[cursor % count].functions.push_back(function);
    cursor += 3;
  }
  return pins;
}

// Package pin names in pin order: supplies at fixed places, port pins in between.
std::vector<PackagePin> physicalOrder(const DeviceRow& device, const std::vector<PortPin>& portPins) {
  const int total = static_cast<int>(device.pins);
  std::vector<PackagePin> pins(static_cast<size_t>(total));
  auto place = [&](int number, const char* name) { pins[static_cast<size_t>(number - 1)].name = name; };
  place(1, "VDD");
  place(total, "VSS");
  // A second supply pair goes in the middle: pins 20 and 21 of a 40-pin part.
  if (total >= 40) {
    place(total / 2, "VDD");
    place(total / 2 + 1, "VSS");
  }
  bool usb = std::any_of(device.blocks.begin(), device.blocks.end(),
                         [](const auto& block) { return block.first == "USB"; });
  if (usb) place(total / 2 - 1, "VUSB");
  size_t next = 0;
  for (int number = 1; number <= total; ++number) {
    PackagePin& pin = pins[static_cast<size_t>(number - 1)];
    pin.number = number;
    if (!pin.name.empty()) continue;
    if (next < portPins.size()) {
      pin.name = portPins[next].name;
      pin.functions = portPins[next].functions;
      ++next;
    } else {
      pin.name = "NC";
    }
  }
  return pins;
}

}  // namespace

std::vector<Package> pinTables(const DeviceRow& device, const DeviceLayout& layout) {
  std::vector<PackagePin> order = physicalOrder(device, portPins(device, layout));
  std::vector<Package> packages;
  const int total = static_cast<int>(device.pins);
  if (total <= 6) {
    packages.push_back(Package{"SOT-23", order});
  } else if (total <= 18) {
    packages.push_back(Package{"PDIP, SOIC", order});
  } else if (total <= 28) {
    packages.push_back(Package{"PDIP, SOIC, SSOP", order});
    // The leadless package starts counting a quarter of the way round.
    std::vector<PackagePin> rotated;
    // A 28-pin part shifts by 6, so QFN pin 1 is the DIP's pin 7.
    const int shift = total / 4 - 1;
    for (int number = 1; number <= total; ++number) {
      PackagePin pin = order[static_cast<size_t>((number - 1 + shift) % total)];
      pin.number = number;
      rotated.push_back(pin);
    }
    packages.push_back(Package{"QFN", rotated});
  } else if (total == 40) {
    packages.push_back(Package{"PDIP", order});
  } else if (total == 44) {
    packages.push_back(Package{"TQFP, QFN", order});
  } else {
    packages.push_back(Package{"TQFP", order});
  }
  return packages;
}

}  // namespace devices
