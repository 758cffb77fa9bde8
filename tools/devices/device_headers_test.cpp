/*
 * Tests the data readers, the register layout and the header writer, first on a small catalogue
 * written to a temporary folder and then on the product's real device files. The fixture's SetUp
 * writes three text files and reads them into one Catalogue, each test lays it out or renders a
 * header, and TearDown deletes the folder. The real-data tests check that names are unique and
 * well formed, that generation repeats exactly, and that archived documents name only listed
 * devices.
 */
#include <gtest/gtest.h>

#include <cctype>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>

#include "tools/devices/device_data.h"
#include "tools/devices/header_writer.h"
#include "tools/devices/register_layout.h"

namespace {

namespace fs = std::filesystem;
using namespace devices;

// The cast to unsigned char keeps std::isalnum defined for bytes above 127, which arrive as
// negative chars.
bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The length of a device name "OM" + series letter + four digits + optional "B" at text[at], or 0.
size_t deviceNameAt(const std::string& text, size_t at) {
  if (text.compare(at, 2, "OM") != 0 || at + 7 > text.size()) return 0;
  if (std::string("LMPGAXUC").find(text[at + 2]) == std::string::npos) return 0;
  for (size_t i = at + 3; i < at + 7; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
  }
  size_t length = at + 7 < text.size() && text[at + 7] == 'B' ? 8 : 7;
  // A name must end at a word boundary: "OMT0114" gives 7, "OMT0114B" gives 8, and "OMT0114X" or
  // "OMT0114BX" gives 0.
  return at + length < text.size() && isWordCharacter(text[at + length]) ? 0 : length;
}

// The product folder of the source tree (a compile definition of the test).
fs::path productFolder() { return fs::path(VK2M_TEST_SOURCE_DIR) / "product"; }

// Any reader fault throws std::runtime_error and fails the calling test.
Catalogue realCatalogue() {
  fs::path folder = productFolder() / "devices";
  Catalogue catalogue;
  catalogue.blocks = readPeripherals((folder / "peripherals.txt").string());
  catalogue.configWords = readConfigWords((folder / "config_words.txt").string());
  catalogue.devices = readDeviceTable((folder / "device_table.txt").string());
  return catalogue;
}

// A small catalogue written on the spot.
class SmallCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random suffix keeps concurrent or leftover runs from sharing one folder.
    folder_ = fs::temp_directory_path() / ("vk2m-devices-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    write("peripherals.txt",
          "block CORE_M \"Core registers\"\n"
          "  reg STAT @0x03 \"status\" 00011xxx IBNK B1 B0 TO PD Z DC C\n"
          "block PORT \"Port %\"\n"
          "  reg P%DAT \"port % latch\" xxxxxxxx P%7 P%6 P%5 P%4 P%3 P%2 P%1 P%0\n"
          "block ADC \"A/D converter\"\n"
          "  wide ADR \"A/D result\" xxxxxxxx\n"
          "  reg ADCTL0 \"A/D control 0\" -0000000 - CHS5 CHS4 CHS3 CHS2 CHS1 CHS0 GO\n"
          "  irq AD \"A/D conversion complete\"\n"
          "block FILL \"Filler %\"\n"
          "  repeat 10\n"
          "  reg F%R# \"filler # of %\" 00000000 - - - - - - - -\n"
          "  end\n");
    write("config.txt",
          "core M\nword CONFIG1 0x2007 0x3FFF\n  setting OSC 2:0 \"oscillator\" LP=0 HS=2\n");
    // FILL=1,2 asks for two filler instances of ten registers each, which pushes the layout past
    // bank 0's window.
    write("table.txt", "# name core flash ram eeprom pins date blocks\n"
                       "OMT0114 M 1024 64 0 14 2004-03-15 CORE_M PORT ADC FILL=1,2\n");
    catalogue_.blocks = readPeripherals((folder_ / "peripherals.txt").string());
    catalogue_.configWords = readConfigWords((folder_ / "config.txt").string());
    catalogue_.devices = readDeviceTable((folder_ / "table.txt").string());
  }
  void TearDown() override { fs::remove_all(folder_); }
  void write(const char* name, const std::string& text) { std::ofstream(folder_ / name) << text; }

  fs::path folder_;
  Catalogue catalogue_;
};

TEST_F(SmallCatalogue, PlacesRegistersInTheWindowsOfEachBank) {
  const DeviceRow& device = catalogue_.devices.at(0);
  // MS-DOS packing puts years since 1980 in bits 15-9, the month in 8-5 and the day in 4-0: 24 *
  // 512 + 96 + 15 = 12399.
  EXPECT_EQ(device.dateWord, (2004 - 1980) * 512 + 3 * 32 + 15);
  DeviceLayout layout = layoutDevice(device, catalogue_);
  // 14 pins, 2 supplies: ports A (8 pins) and B (4 pins).
  ASSERT_EQ(layout.ports.size(), 2u);
  EXPECT_EQ(layout.ports[1].bits, 4);
  std::map<std::string, uint32_t> address;
  for (const Section& section : layout.sections) {
    for (const Register& reg : section.registers) address[reg.name] = reg.address;
  }
  EXPECT_EQ(address["STAT"], 0x03u);
  // After STAT's fixed address, PADAT, PBDAT, ADRL, ADRH and ADCTL0 take 0x0C-0x10, F1R0-F1R9 take
  // 0x11-0x1A and F2R0-F2R4 take 0x1B-0x1F.
  EXPECT_EQ(address["PADAT"], 0x0Cu);
  EXPECT_EQ(address["PBDAT"], 0x0Du);
  EXPECT_EQ(address["ADRL"], 0x0Eu);
  EXPECT_EQ(address["ADRH"], 0x0Fu);
  // Twenty registers fill bank 0's window (0x0C to 0x1F); the next goes to bank 1.
  EXPECT_EQ(address["F2R4"], 0x1Fu);
  EXPECT_EQ(address["F2R5"], 0x8Cu);
  ASSERT_EQ(layout.interrupts.size(), 1u);
  EXPECT_EQ(layout.interrupts[0].enableRegister, "IEN1");
}

TEST_F(SmallCatalogue, WritesBitsFieldsAndConfigurationOfAHeader) {
  std::string header = deviceHeader(catalogue_.devices.at(0), catalogue_);
  // CHS5..CHS0 at bits 6..1 form CHS:6 at position 1, mask 63 << 1 = 0x7E; OSC is bits 2:0 of
  // erased 0x3FFF, so HS=2 gives (0x3FFF & ~7) | 2 = 0x3FFA; the wide ADR sits at its low byte,
  // 0x00E.
  for (const char* line : {
           "__sfr ADCTL0 __at(0x010);  /* A/D control 0, reset -000 0000 */",
           "    struct { unsigned GO:1, CHS0:1, CHS1:1, CHS2:1, CHS3:1, CHS4:1, CHS5:1, :1; };",
           "    struct { unsigned :1, CHS:6, :1; };",
           "#define _ADCTL0_CHS_MASK            0x7E",
           "__sfr16 ADR __at(0x00E);  /* both bytes */",
           "    struct { unsigned PB0:1, PB1:1, PB2:1, PB3:1, :4; };",
           "#define _IRQ_AD_FLAG        IFL1bits.ADIF",
           "#define _CONFIG1_OSC_HS                 0x3FFA",
       }) {
    EXPECT_NE(header.find(line), std::string::npos) << line;
  }
  // Port bits are single pins, never a field.
  EXPECT_EQ(header.find("PB:4"), std::string::npos);
}

TEST(DeviceTable, NamesEveryDeviceOnceIn83FormAndGeneratesTheSameHeadersTwice) {
  Catalogue catalogue = realCatalogue();
  EXPECT_GE(catalogue.devices.size(), 300u);
  std::set<std::string> names;
  for (const DeviceRow& device : catalogue.devices) {
    EXPECT_TRUE(names.insert(device.name).second) << device.name;
    // Matching the whole name against the device pattern also keeps it within the eight characters
    // of an 8.3 file name.
    EXPECT_EQ(deviceNameAt(device.name, 0), device.name.size()) << device.name;
  }
  const DeviceRow& some = catalogue.devices.at(catalogue.devices.size() / 2);
  // Two renderings must be identical, so the header may depend on nothing but its inputs.
  EXPECT_EQ(deviceHeader(some, catalogue), deviceHeader(some, catalogue));
}

TEST(DeviceTable, HoldsEveryDeviceTheDocumentsName) {
  Catalogue catalogue = realCatalogue();
  std::set<std::string> names;
  for (const DeviceRow& device : catalogue.devices) names.insert(device.name);
  size_t mentioned = 0;
  for (const auto& entry : fs::directory_iterator(productFolder() / "archive0")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    for (size_t at = 0; at < text.size(); ++at) {
      // Skipping positions after a word character stops a name from matching inside a longer word.
      if (at > 0 && isWordCharacter(text[at - 1])) continue;
      if (size_t length = deviceNameAt(text, at)) {
        std::string name = text.substr(at, length);
        EXPECT_TRUE(names.count(name)) << name << " in " << entry.path().filename();
        ++mentioned;
      }
    }
  }
  // More than ten hits keeps the test from passing when the folder or the pattern finds nothing.
  EXPECT_GT(mentioned, 10u);
}

}  // namespace
