// Lays out the registers of one device: instantiates its blocks, places every register at a data
// address of the core's register windows, and gathers the interrupt sources into the enable, flag
// and priority registers.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/devices/device_data.h"

namespace devices {

struct Register {
  std::string name;
  uint32_t address = 0;
  std::string text;
  std::string reset;                // bit 7 first
  std::array<std::string, 8> bits;  // bits[0] is bit 7
  std::string wideName;             // set on the high byte of a 16-bit register
  bool bitFields = true;            // runs of numbered bits also form fields (not on port registers)
};

struct Section {
  std::string title;
  std::vector<Register> registers;
};

struct InterruptSource {
  std::string name;
  std::string text;
  std::string enableRegister;
  std::string flagRegister;
  std::string priorityRegister;  // empty on cores without priorities
  int bit = 0;
};

struct Port {
  char letter = 'A';
  int bits = 8;  // implemented bits, from bit 0 up
};

struct MemoryRange {
  uint32_t first = 0;
  uint32_t last = 0;
  std::string contents;
};

struct DeviceLayout {
  std::vector<Port> ports;
  std::vector<Section> sections;
  std::vector<InterruptSource> interrupts;
  std::vector<MemoryRange> memoryMap;
  uint32_t bankCount = 1;
  std::vector<std::string> pinFunctions;  // in block order, instances filled in
  int analogChannels = 0;
};

// Pins of the package that are not port pins (supplies; VUSB on USB devices).
int supplyPinCount(const DeviceRow& device);

DeviceLayout layoutDevice(const DeviceRow& device, const Catalogue& catalogue);

}  // namespace devices
