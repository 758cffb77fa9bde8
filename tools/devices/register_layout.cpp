/*
 * Builds the register layout of one device from its catalogue blocks. layoutDevice derives the
 * ports from the pin count and creates each block once per instance, with '%' replaced by the
 * instance name. One AddressAllocator gives every register its address unless the register has a
 * fixed one. Interrupt sources are collected along the way and become enable, flag and, on the 'X'
 * core, priority registers only after all blocks are placed, so they get the next addresses.
 * describeMemory runs last because it reads how far the allocator got.
 */
#include "tools/devices/register_layout.h"

#include <algorithm>
#include <stdexcept>

namespace devices {
namespace {

// The next search starts after the inserted text, so a '%' inside the instance is never replaced
// again; "PORT%" with "B" gives "PORTB".
std::string substitute(std::string text, const std::string& instance) {
  for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + instance.size())) {
    text.replace(at, 1, instance);
  }
  return text;
}

bool hasBlock(const DeviceRow& device, const std::string& name) {
  return std::any_of(device.blocks.begin(), device.blocks.end(),
                     [&](const auto& block) { return block.first == name; });
}

// Hands out data addresses from the special-function-register windows of a core.
class AddressAllocator {
 public:
  // On the 'X' core addresses are handed out downwards from 0xFCF; on the other cores they go
  // upwards from the start of bank 0's register window.
  explicit AddressAllocator(char core)
      : core_(core), next_(core == 'X' ? 0xFCF : core == 'L' ? 0x06 : 0x0C) {}

  // The lowest of count consecutive free addresses.
  uint32_t take(uint32_t count) {
    // Downward case: with next_ at 0xFCF, take(2) returns 0xFCE and leaves next_ at 0xFCD; nothing
    // below 0xD00 is given out.
    if (core_ == 'X') {
      uint32_t first = next_ + 1 - count;
      if (first < 0xD00) throw std::runtime_error("register space of the OM8-X core is full");
      next_ = first - 1;
      return first;
    }
    const uint32_t bankSize = core_ == 'L' ? 0x20 : 0x80;
    const uint32_t windowFirst = core_ == 'L' ? 0x06 : 0x0C;
    const uint32_t windowLast = core_ == 'L' ? 0x0F : 0x1F;
    // A run that would pass the window's end moves whole to the next bank, so a 16-bit pair never
    // spans two banks. Example on 'L': with next_ at 0x0F, take(2) goes to bank 1 and returns 0x20
    // + 0x06 = 0x26.
    if (next_ + count - 1 > windowLast) {
      ++bank_;
      next_ = windowFirst;
    }
    uint32_t address = bank_ * bankSize + next_;
    next_ += count;
    return address;
  }

  uint32_t banksUsed() const { return bank_ + 1; }
  // Used only for the 'X' core, where next_ sits one below the lowest address handed out, or gives
  // 0xFD0 if nothing was taken.
  uint32_t lowestUsed() const { return next_ + 1; }

 private:
  char core_;
  uint32_t next_;
  uint32_t bank_ = 0;
};

std::vector<Port> portsFor(const DeviceRow& device) {
  // Example: 28 pins with 2 supplies leave 26 I/O pins, giving ports A, B and C with 8 bits and D
  // with 2; with no I/O pins the list stays empty.
  int io = static_cast<int>(device.pins) - supplyPinCount(device);
  std::vector<Port> ports;
  for (char letter = 'A'; io > 0; ++letter) {
    ports.push_back(Port{letter, std::min(io, 8)});
    io -= 8;
  }
  return ports;
}

// Instances of a block: the table's list, or for the port blocks the device's ports.
std::vector<std::string> instancesOf(const std::pair<std::string, std::vector<std::string>>& entry,
                                     const std::vector<Port>& ports) {
  if (entry.first != "PORT" && entry.first != "PORTL") return entry.second;
  std::vector<std::string> letters;
  for (const Port& port : ports) letters.emplace_back(1, port.letter);
  return letters;
}

// An instance that is not a single letter, or names no port, counts as 8 bits.
int portBits(const std::vector<Port>& ports, const std::string& instance) {
  for (const Port& port : ports) {
    if (instance.size() == 1 && port.letter == instance[0]) return port.bits;
  }
  return 8;
}

Register makeRegister(const RegisterTemplate& t, const std::string& instance, int implementedBits) {
  Register reg;
  reg.name = substitute(t.name, instance);
  reg.text = substitute(t.text, instance);
  reg.reset = t.reset;
  // bits[b] holds bit 7 - b, so with implementedBits 2 only b = 6 and 7 (bits 1 and 0) keep their
  // names; the rest read "-" with reset '-'.
  for (int b = 0; b < 8; ++b) {
    bool implemented = 7 - b < implementedBits;
    reg.bits[b] = implemented ? substitute(t.bits[b], instance) : "-";
    if (!implemented) reg.reset[b] = '-';
  }
  return reg;
}

void addInterruptRegisters(const DeviceRow& device, DeviceLayout& layout, AddressAllocator& allocator,
                           const std::vector<std::pair<std::string, std::string>>& sources) {
  if (sources.empty()) return;
  const bool priorities = device.core == 'X';
  // Eight sources per register, rounded up: 10 sources need IEN1 and IEN2.
  const size_t registers = (sources.size() + 7) / 8;
  Section section{"Interrupt enables, flags" + std::string(priorities ? " and priorities" : ""), {}};
  struct Kind {
    const char* prefix;
    const char* suffix;
    const char* text;
    char reset;
  };
  std::vector<Kind> kinds = {{"IEN", "IE", "interrupt enables %", '0'}, {"IFL", "IF", "interrupt flags %", '0'}};
  if (priorities) kinds.push_back({"IPR", "IP", "interrupt priorities % (1 = high)", '1'});
  // Every register of one kind is placed before the next kind starts, so the addresses run IEN1,
  // IEN2, IFL1, IFL2 and so on.
  for (const Kind& kind : kinds) {
    for (size_t r = 0; r < registers; ++r) {
      Register reg;
      reg.name = kind.prefix + std::to_string(r + 1);
      reg.text = substitute(kind.text, std::to_string(r + 1));
      reg.reset = "--------";
      for (int b = 0; b < 8; ++b) {
        // Source s sits at bit s % 8 of register s / 8 + 1; with 10 sources, source 9 is bit 1 of
        // IEN2, stored in bits[6].
        size_t source = r * 8 + static_cast<size_t>(7 - b);
        if (source < sources.size()) {
          reg.bits[b] = sources[source].first + kind.suffix;
          reg.reset[b] = kind.reset;
        } else {
          reg.bits[b] = "-";
        }
      }
      reg.bitFields = false;
      reg.address = allocator.take(1);
      section.registers.push_back(reg);
    }
  }
  for (size_t s = 0; s < sources.size(); ++s) {
    std::string index = std::to_string(s / 8 + 1);
    layout.interrupts.push_back(InterruptSource{sources[s].first, sources[s].second, "IEN" + index,
                                                "IFL" + index, priorities ? "IPR" + index : "",
                                                static_cast<int>(s % 8)});
  }
  // The section goes after the first block's section, even though its registers were placed last.
  layout.sections.insert(layout.sections.begin() + 1, section);
}

void describeMemory(const DeviceRow& device, DeviceLayout& layout, const AddressAllocator& allocator) {
  auto add = [&](uint32_t first, uint32_t last, std::string text) {
    layout.memoryMap.push_back(MemoryRange{first, last, std::move(text)});
  };
  if (device.core == 'X') {
    // One bank per 256 bytes of RAM, rounded up. The ranges listed below overlap: the upper part
    // of the access bank covers both special function registers and core registers.
    layout.bankCount = (device.ramBytes + 255) / 256;
    add(0x000, 0x05F, "general-purpose RAM, access bank");
    add(0x060, device.ramBytes - 1, "general-purpose RAM, banks 0 to " + std::to_string(layout.bankCount - 1));
    add(allocator.lowestUsed(), 0xFCF, "special function registers");
    add(0xFD0, 0xFFF, "core registers");
    add(0xF60, 0xFFF, "access bank, upper part");
    return;
  }
  const bool baseline = device.core == 'L';
  const uint32_t bankSize = baseline ? 0x20 : 0x80;
  const uint32_t gprFirst = baseline ? 0x10 : 0x20;
  const uint32_t gprLast = baseline ? 0x1F : 0x6F;
  // Each bank holds 16 bytes of RAM on 'L' and 80 bytes on the other cores, which also keep 16
  // bytes of common RAM outside the banks. Example: 368 bytes gives 352 banked bytes, so 5 banks
  // filled with 80, 80, 80, 80 and 32.
  const uint32_t perBank = gprLast - gprFirst + 1;
  const uint32_t common = baseline ? 0 : 16;
  uint32_t ramBanks = (device.ramBytes - common + perBank - 1) / perBank;
  // There are at least as many banks as the allocator used, so every bank that holds registers
  // gets its window listed.
  layout.bankCount = std::max({ramBanks, allocator.banksUsed(), 1u});
  add(0x000, baseline ? 0x005 : 0x00B, "core registers, the same in every bank");
  uint32_t left = device.ramBytes - common;
  for (uint32_t bank = 0; bank < layout.bankCount; ++bank) {
    uint32_t base = bank * bankSize;
    std::string b = "bank " + std::to_string(bank) + ": ";
    add(base + (baseline ? 0x06 : 0x0C), base + (baseline ? 0x0F : 0x1F), b + "special function registers");
    uint32_t here = std::min(left, perBank);
    if (here > 0) {
      add(base + gprFirst, base + gprFirst + here - 1, b + "general-purpose RAM");
      left -= here;
    }
  }
  if (common) add(0x070, 0x07F, "common RAM, the same in every bank");
}

}  // namespace

int supplyPinCount(const DeviceRow& device) {
  // Two supply pins below 40 pins, four from 40 pins up, and one more when a USB block is present.
  int supplies = device.pins < 40 ? 2 : 4;
  if (hasBlock(device, "USB")) ++supplies;
  return supplies;
}

DeviceLayout layoutDevice(const DeviceRow& device, const Catalogue& catalogue) {
  DeviceLayout layout;
  layout.ports = portsFor(device);
  AddressAllocator allocator(device.core);
  std::vector<std::pair<std::string, std::string>> sources;
  for (const auto& entry : device.blocks) {
    auto found = catalogue.blocks.find(entry.first);
    if (found == catalogue.blocks.end()) {
      throw std::runtime_error(device.name + ": unknown block " + entry.first);
    }
    const BlockTemplate& block = found->second;
    // These blocks have one bit per port pin, so their registers keep only the bits of the
    // instance's port and form no bit fields.
    const bool portBlock = entry.first == "PORT" || entry.first == "PORTL" || entry.first == "ANSEL" ||
                           entry.first == "IOC" || entry.first == "PULLUP";
    for (const std::string& instance : instancesOf(entry, layout.ports)) {
      int bits = portBlock ? portBits(layout.ports, instance) : 8;
      Section section{substitute(block.title, instance), {}};
      for (const RegisterTemplate& t : block.registers) {
        // A 16-bit register becomes an L byte and an H byte at consecutive addresses, low byte
        // first, each with all 8 bits. Only the high byte carries the combined name.
        if (t.wide) {
          uint32_t address = allocator.take(2);
          RegisterTemplate half = t;
          half.name = t.name + "L";
          half.text = t.text + ", low byte";
          Register low = makeRegister(half, instance, 8);
          low.address = address;
          half.name = t.name + "H";
          half.text = t.text + ", high byte";
          Register high = makeRegister(half, instance, 8);
          high.address = address + 1;
          high.wideName = substitute(t.name, instance);
          section.registers.push_back(low);
          section.registers.push_back(high);
          continue;
        }
        Register reg = makeRegister(t, instance, bits);
        reg.bitFields = !portBlock;
        reg.address = t.fixedAddress >= 0 ? static_cast<uint32_t>(t.fixedAddress) : allocator.take(1);
        section.registers.push_back(reg);
      }
      layout.sections.push_back(section);
      // On the 'L' core no sources are collected, so it gets no interrupt registers.
      if (device.core != 'L') {
        for (const auto& irq : block.irqs) {
          sources.emplace_back(substitute(irq.first, instance), substitute(irq.second, instance));
        }
      }
      for (const std::string& pin : block.pins) layout.pinFunctions.push_back(substitute(pin, instance));
    }
    if (entry.first == "ANSEL") {
      // One analog channel for each implemented pin of every port listed for ANSEL.
      for (const std::string& instance : entry.second) layout.analogChannels += portBits(layout.ports, instance);
    }
  }
  addInterruptRegisters(device, layout, allocator, sources);
  describeMemory(device, layout, allocator);
  return layout;
}

}  // namespace devices
