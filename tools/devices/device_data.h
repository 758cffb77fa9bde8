// The data the device headers are made from: the register blocks of the peripherals, the
// configuration words of each core, and the device table, as read from their text files.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace devices {

struct RegisterTemplate {
  std::string name;
  int fixedAddress = -1;            // core registers sit at fixed addresses; -1: placed by layout
  std::string text;
  std::string reset;                // 8 characters, bit 7 first
  std::array<std::string, 8> bits;  // bits[0] is bit 7; "-" is an unimplemented bit
  bool wide = false;                // a 16-bit register: NAMEL and NAMEH
};

struct BlockTemplate {
  std::string name;
  std::string title;
  std::vector<RegisterTemplate> registers;
  std::vector<std::pair<std::string, std::string>> irqs;  // source name, text
  std::vector<std::string> pins;                          // pin functions
};

struct ConfigSetting {
  std::string name;
  int highBit = 0;
  int lowBit = 0;
  std::string text;
  int minPins = 0;
  std::vector<std::pair<std::string, unsigned>> values;
};

struct ConfigWord {
  std::string name;
  uint32_t address = 0;
  uint32_t erased = 0;
  std::vector<ConfigSetting> settings;
};

struct DeviceRow {
  std::string name;
  char core = 'M';
  uint32_t flashWords = 0;
  uint32_t ramBytes = 0;
  uint32_t eepromBytes = 0;
  uint32_t pins = 0;
  std::string date;  // yyyy-mm-dd
  uint16_t dateWord = 0;
  std::vector<std::pair<std::string, std::vector<std::string>>> blocks;  // block, instances
};

struct Catalogue {
  std::map<std::string, BlockTemplate> blocks;
  std::map<char, std::vector<ConfigWord>> configWords;
  std::vector<DeviceRow> devices;
};

// Each reader throws std::runtime_error naming the file and line of a fault.
std::map<std::string, BlockTemplate> readPeripherals(const std::string& path);
std::map<char, std::vector<ConfigWord>> readConfigWords(const std::string& path);
std::vector<DeviceRow> readDeviceTable(const std::string& path);

// The MS-DOS packed date of a yyyy-mm-dd text.
uint16_t dosDateWord(const std::string& date);

}  // namespace devices
