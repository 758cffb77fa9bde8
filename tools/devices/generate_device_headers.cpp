// Build tool: writes one header per device of the device table into a folder, and the list of
// the headers with their date words (in table order) that the bundle of the device headers is
// built from.
//
//   generate_device_headers PERIPHERALS CONFIG_WORDS DEVICE_TABLE OUT_FOLDER FILE_LIST
#include <cstdio>
#include <exception>
#include <fstream>
#include <set>

#include "tools/devices/device_data.h"
#include "tools/devices/header_writer.h"

namespace {

void writeIfChanged(const std::string& path, const std::string& text) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == text) return;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: generate_device_headers PERIPHERALS CONFIG_WORDS DEVICE_TABLE OUT_FOLDER FILE_LIST\n");
    return 2;
  }
  try {
    devices::Catalogue catalogue;
    catalogue.blocks = devices::readPeripherals(argv[1]);
    catalogue.configWords = devices::readConfigWords(argv[2]);
    catalogue.devices = devices::readDeviceTable(argv[3]);
    std::string folder = argv[4];
    std::string list;
    std::set<std::string> seen;
    for (const devices::DeviceRow& device : catalogue.devices) {
      if (!seen.insert(device.name).second) throw std::runtime_error("device listed twice: " + device.name);
      if (device.name.size() > 8) throw std::runtime_error("not an 8.3 name: " + device.name);
      std::string file = device.name + ".H";
      writeIfChanged(folder + "/" + file, devices::deviceHeader(device, catalogue));
      list += file + " " + std::to_string(device.dateWord) + "\n";
    }
    writeIfChanged(argv[5], list);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "generate_device_headers: %s\n", e.what());
    return 1;
  }
  return 0;
}
