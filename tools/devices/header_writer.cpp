#include "tools/devices/header_writer.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <set>

#include "tools/devices/pin_map.h"
#include "tools/devices/register_layout.h"

namespace devices {
namespace {

const char* kRule = "/* ======================================================================== */\n";

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
  char buffer[512];
  va_list args;
  va_start(args, pattern);
  std::vsnprintf(buffer, sizeof buffer, pattern, args);
  va_end(args);
  return buffer;
}

std::string address(const DeviceRow& device, uint32_t value) {
  (void)device;
  return format("0x%03X", value);
}

std::string spacedReset(const std::string& reset) { return reset.substr(0, 4) + " " + reset.substr(4); }

struct Field {
  std::string name;
  int position;  // lowest bit
  int size;
};

// Single bits of a register, bit 0 first, and the multi-bit fields that runs of bits NAMEn ...
// NAME0 form (fields as wide as the register are left out: they are the register itself).
std::vector<Field> singleBits(const Register& reg) {
  std::vector<Field> bits;
  for (int position = 0; position < 8; ++position) {
    const std::string& name = reg.bits[7 - position];
    if (name != "-") bits.push_back(Field{name, position, 1});
  }
  return bits;
}

std::vector<Field> multiBitFields(const Register& reg) {
  std::vector<Field> fields;
  std::set<std::string> bitNames(reg.bits.begin(), reg.bits.end());
  int position = 0;
  while (position < 8) {
    const std::string& name = reg.bits[7 - position];
    bool indexed = name.size() >= 2 && name.back() >= '0' && name.back() <= '9';
    if (!indexed) {
      ++position;
      continue;
    }
    std::string stem = name.substr(0, name.size() - 1);
    int first = name.back() - '0';
    int size = 1;
    while (position + size < 8) {
      const std::string& next = reg.bits[7 - position - size];
      if (next != stem + std::to_string(first + size)) break;
      ++size;
    }
    if (size >= 2 && size < 8 && first == 0 && !bitNames.count(stem)) {
      fields.push_back(Field{stem, position, size});
    }
    position += size;
  }
  return fields;
}

// One line per struct: "unsigned NAME:1, :2, NAME:1;" from bit 0 up, gaps unnamed.
std::string bitFieldLine(const std::vector<Field>& fields) {
  std::string line = "    struct { unsigned ";
  int position = 0;
  bool first = true;
  auto add = [&](const std::string& name, int size) {
    line += (first ? "" : ", ") + name + ":" + std::to_string(size);
    first = false;
  };
  for (const Field& field : fields) {
    if (field.position > position) add("", field.position - position);
    add(field.name, field.size);
    position = field.position + field.size;
  }
  if (position < 8) add("", 8 - position);
  return line + "; };\n";
}

void writeRegister(std::string& out, const DeviceRow& device, const Register& reg) {
  std::string at = address(device, reg.address);
  out += "__sfr " + reg.name + " __at(" + at + ");  /* " + reg.text + ", reset " +
         spacedReset(reg.reset) + " */\n";
  std::vector<Field> bits = singleBits(reg);
  if (bits.empty()) return;
  std::vector<Field> fields = reg.bitFields ? multiBitFields(reg) : std::vector<Field>{};
  out += "extern volatile union {\n" + bitFieldLine(bits);
  if (!fields.empty()) out += bitFieldLine(fields);
  out += "} " + reg.name + "bits __at(" + at + ");\n";
  for (const Field& field : fields) {
    std::string prefix = "_" + reg.name + "_" + field.name;
    out += format("#define %-28s%d\n", (prefix + "_POSN").c_str(), field.position);
    out += format("#define %-28s0x%02X\n", (prefix + "_MASK").c_str(),
                  ((1u << field.size) - 1) << field.position);
  }
}

void writeDevice(std::string& out, const DeviceRow& device, const DeviceLayout& layout) {
  static const std::map<char, std::vector<std::pair<const char*, const char*>>> vectors = {
      {'L', {{"_RESET_VECTOR", "0x000"}}},
      {'M', {{"_RESET_VECTOR", "0x0000"}, {"_IRQ_VECTOR", "0x0004"}}},
      {'X', {{"_RESET_VECTOR", "0x000000"}, {"_IRQ_VECTOR_HIGH", "0x000008"}, {"_IRQ_VECTOR_LOW", "0x000018"}}}};
  static const std::map<char, std::vector<std::pair<const char*, const char*>>> addresses = {
      {'L', {{"_CONFIG_ADDR", "0x0FFF"}, {"_IDLOC_ADDR", "0x0400"}, {"_EEPROM_ADDR", "0x0600"}}},
      {'M', {{"_CONFIG_ADDR", "0x2007"}, {"_IDLOC_ADDR", "0x2000"}, {"_EEPROM_ADDR", "0x2100"}}},
      {'X', {{"_CONFIG_ADDR", "0x180000"}, {"_IDLOC_ADDR", "0x100000"}, {"_EEPROM_ADDR", "0x780000"}}}};
  out += std::string("\n") + kRule + "/* Device                                                                   */\n" + kRule + "\n";
  out += format("#define %-20s1\n", (std::string("__CORE_") + device.core).c_str());
  out += format("#define %-20s\"%s\"\n", "__DEVICE", device.name.c_str());
  out += format("#define %-20s%u\n", "_ROMSIZE", device.flashWords);
  out += format("#define %-20s%u\n", "_RAMSIZE", device.ramBytes);
  out += format("#define %-20s%u\n", "_EEPROMSIZE", device.eepromBytes);
  out += format("#define %-20s%u\n", "_BANKCOUNT", layout.bankCount);
  out += format("#define %-20s%u\n", "_PINCOUNT", device.pins);
  out += format("#define %-20s%d\n", "_ANALOG_CHANNELS", layout.analogChannels);
  out += format("#define %-20s%d\n", "_STACK_LEVELS", device.core == 'L' ? 2 : device.core == 'M' ? 8 : 31);
  for (const auto& [name, value] : vectors.at(device.core)) out += format("#define %-20s%s\n", name, value);
  for (const auto& [name, value] : addresses.at(device.core)) out += format("#define %-20s%s\n", name, value);

  out += "\n/* Memory map\n *\n *   addresses      contents\n";
  for (const MemoryRange& range : layout.memoryMap) {
    out += " *   " + address(device, range.first) + "-" + address(device, range.last) + "    " + range.contents + "\n";
  }
  out += " */\n";
}

void writePins(std::string& out, const DeviceRow& device, const DeviceLayout& layout) {
  out += std::string("\n") + kRule + "/* Pins                                                                     */\n" + kRule;
  for (const Package& package : pinTables(device, layout)) {
    out += "\n/* " + package.names + "\n *\n *   pin  name   functions\n";
    for (const PackagePin& pin : package.pins) {
      std::string line = format(" *   %3d  %-6s", pin.number, pin.name.c_str());
      for (const std::string& function : pin.functions) line += " " + function;
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line + "\n";
    }
    out += " */\n";
  }
}

void writeRegisters(std::string& out, const DeviceRow& device, const DeviceLayout& layout) {
  out += std::string("\n") + kRule + "/* Registers                                                                */\n" + kRule;
  for (const Section& section : layout.sections) {
    if (section.registers.empty()) continue;
    out += "\n/* --- " + section.title + " " + std::string(section.title.size() < 60 ? 60 - section.title.size() : 1, '-') + " */\n";
    for (const Register& reg : section.registers) {
      writeRegister(out, device, reg);
      if (!reg.wideName.empty()) {
        std::string low = address(device, reg.address - 1);
        out += "__sfr16 " + reg.wideName + " __at(" + low + ");  /* both bytes */\n";
      }
    }
  }
}

void writeInterrupts(std::string& out, const DeviceLayout& layout) {
  if (layout.interrupts.empty()) return;
  out += std::string("\n") + kRule + "/* Interrupts                                                               */\n" + kRule + "\n";
  out += format("#define %-20s%zu\n\n", "_IRQ_SOURCES", layout.interrupts.size());
  for (const InterruptSource& source : layout.interrupts) {
    out += "/* " + source.name + ": " + source.text + " */\n";
    out += format("#define %-20s%sbits.%sIE\n", ("_IRQ_" + source.name + "_EN").c_str(),
                  source.enableRegister.c_str(), source.name.c_str());
    out += format("#define %-20s%sbits.%sIF\n", ("_IRQ_" + source.name + "_FLAG").c_str(),
                  source.flagRegister.c_str(), source.name.c_str());
    if (!source.priorityRegister.empty()) {
      out += format("#define %-20s%sbits.%sIP\n", ("_IRQ_" + source.name + "_PRIO").c_str(),
                    source.priorityRegister.c_str(), source.name.c_str());
    }
  }
}

void writeConfiguration(std::string& out, const DeviceRow& device, const Catalogue& catalogue) {
  out += std::string("\n") + kRule + "/* Configuration                                                            */\n" + kRule;
  out += "\n/* Set with #pragma config NAME = VALUE (MANUAL.TXT, section 9). The macros give the\n"
         " * word with the setting and every other bit erased, for hand-made hex files. */\n";
  for (const ConfigWord& word : catalogue.configWords.at(device.core)) {
    out += format("\n/* %s at 0x%04X, erased 0x%04X */\n", word.name.c_str(), word.address, word.erased);
    for (const ConfigSetting& setting : word.settings) {
      if (static_cast<int>(device.pins) < setting.minPins) continue;
      std::string bits = setting.highBit == setting.lowBit
                             ? format("bit %d", setting.lowBit)
                             : format("bits %d:%d", setting.highBit, setting.lowBit);
      out += "/* " + setting.name + ", " + bits + ": " + setting.text + " */\n";
      uint32_t mask = ((1u << (setting.highBit - setting.lowBit + 1)) - 1) << setting.lowBit;
      for (const auto& [value, content] : setting.values) {
        std::string name = "_" + word.name + "_" + setting.name + "_" + value;
        out += format("#define %-32s0x%04X\n", name.c_str(), (word.erased & ~mask) | (content << setting.lowBit));
      }
    }
  }
}

}  // namespace

std::string deviceHeader(const DeviceRow& device, const Catalogue& catalogue) {
  DeviceLayout layout = layoutDevice(device, catalogue);
  const char* coreText = device.core == 'L' ? "OM8-L" : device.core == 'M' ? "OM8-M" : "OM8-X";
  std::string guard = "__" + device.name + "_H";
  std::string out;
  out += "/*\n";
  out += " * " + device.name + ".H - register and bit definitions for the " + device.name + "\n";
  out += " *\n";
  out += format(" * %s core, %u words of program memory, %u bytes of RAM,\n", coreText, device.flashWords,
                device.ramBytes);
  out += format(" * %u bytes of data EEPROM, %u pins.\n", device.eepromBytes, device.pins);
  out += " *\n";
  out += " * VK2M FREE 1.8C. Generated from the device data of " + device.date + "; do not edit.\n";
  out += " * Copy the header under another name if you need to change it.\n";
  out += " */\n\n";
  out += "#ifndef " + guard + "\n#define " + guard + "\n\n";
  out += "#ifndef __VK2M__\n#error \"" + device.name + ".H is a header of the VK2M compiler\"\n#endif\n";
  out += "#ifndef __sfr\n#error \"include DEVICE.H, not " + device.name + ".H\"\n#endif\n";
  out += "#ifndef __" + device.name + "\n#error \"" + device.name + ".H is for the " + device.name +
         "; compile with -d" + device.name + "\"\n#endif\n";
  writeDevice(out, device, layout);
  writePins(out, device, layout);
  writeRegisters(out, device, layout);
  writeInterrupts(out, layout);
  writeConfiguration(out, device, catalogue);
  out += "\n#endif /* " + guard + " */\n";
  return out;
}

}  // namespace devices
