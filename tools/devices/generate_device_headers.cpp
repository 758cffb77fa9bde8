// Build tool: writes one header per device of the device table into a folder, and the list of
// the headers that the bundle of the device headers is built from: in table order, one line
// "NAME DATE PATH" each, the path relative to the list's folder (which must be the header
// folder's parent).
//
//   generate_device_headers PERIPHERALS CONFIG_WORDS DEVICE_TABLE OUT_FOLDER FILE_LIST
#include <cstdio>
#include <exception>
#include <fstream>
#include <set>

#include "tools/devices/device_data.h"
#include "tools/devices/header_writer.h"

namespace {

void writeFile(const std::string& path, const std::string& text) {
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
    // The list names each header by its path from the list's own folder.
    std::string folderName = folder.substr(folder.find_last_of('/') + 1);
    std::string list;
    std::set<std::string> seen;
    for (const devices::DeviceRow& device : catalogue.devices) {
      if (!seen.insert(device.name).second) throw std::runtime_error("device listed twice: " + device.name);
      if (device.name.size() > 8) throw std::runtime_error("not an 8.3 name: " + device.name);
      std::string file = device.name + ".H";
      writeFile(folder + "/" + file, devices::deviceHeader(device, catalogue));
      list += file + " " + std::to_string(device.dateWord) + " " + folderName + "/" + file + "\n";
    }
    writeFile(argv[5], list);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "generate_device_headers: %s\n", e.what());
    return 1;
  }
  return 0;
}
