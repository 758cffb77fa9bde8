/*
 * Reads three line-based text files: peripheral block templates, configuration words by core, and
 * a device table. Each reader pulls lines through a LineReader, which skips blank and comment
 * lines, splits the rest into words, and turns errors into exceptions that name the path and line.
 * The readers catch std::out_of_range from at() and stoul around their loops and rethrow it
 * through the reader; the device table also catches std::invalid_argument.
 */
#include "tools/devices/device_data.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace devices {
namespace {

// Splits a line into words; a word in double quotes may hold blanks and keeps no quotes.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  // A '#' starts a comment only before the first word: "  # note" gives no words, while in "reg
  // A#" the '#' stays part of the word.
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
    } else if (line[i] == '"') {
      // A quoted word ends at the next quote, so "" gives an empty word and quotes cannot be
      // nested.
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) throw std::runtime_error("unterminated quote");
      out.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (line[i] == '#' && out.empty()) {
      break;
    } else {
      // An unquoted word runs to the next blank or tab, and a quote inside it is kept as a
      // character.
      size_t end = line.find_first_of(" \t", i);
      if (end == std::string::npos) end = line.size();
      out.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return out;
}

// std::getline drops a trailing empty item: "a,b," gives {"a", "b"} and "" gives no items at all.
std::vector<std::string> splitList(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, separator)) out.push_back(item);
  return out;
}

// Base 0 accepts 0x for hex and a leading 0 for octal, and the whole text must be used: "12k" is
// refused. stoul throws for text with no number in front.
uint32_t number(const std::string& text) {
  size_t used = 0;
  unsigned long value = std::stoul(text, &used, 0);
  if (used != text.size()) throw std::runtime_error("not a number: " + text);
  return static_cast<uint32_t>(value);
}

class LineReader {
 public:
  explicit LineReader(const std::string& path) : path_(path), in_(path) {
    if (!in_) throw std::runtime_error("cannot open " + path);
  }
  // Fills out with the words of the next line that has any and returns false at the end of the
  // file. lineNumber_ counts every line read, so fail names the line whose words were returned
  // last.
  bool next(std::vector<std::string>& out) {
    std::string line;
    while (std::getline(in_, line)) {
      ++lineNumber_;
      try {
        out = words(line);
      } catch (const std::exception& e) {
        fail(e.what());
      }
      if (!out.empty()) return true;
    }
    return false;
  }
  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error(path_ + ":" + std::to_string(lineNumber_) + ": " + what);
  }

 private:
  std::string path_;
  std::ifstream in_;
  int lineNumber_ = 0;
};

// The search resumes after the inserted text, so a replacement that contains `from` is not scanned
// again: ("R#", '#', "12") gives "R12".
std::string replaceAll(std::string text, char from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, 1, to);
  }
  return text;
}

// The words are: reg or wide, the name, an optional @address such as @0x20, the text, an
// 8-character reset value, then 8 bit names for reg and none for wide. A missing word makes at()
// throw, which the caller reports.
RegisterTemplate readRegister(const std::vector<std::string>& w, LineReader& reader) {
  RegisterTemplate reg;
  reg.wide = w[0] == "wide";
  size_t i = 1;
  reg.name = w.at(i++);
  if (w.at(i)[0] == '@') reg.fixedAddress = static_cast<int>(number(w[i++].substr(1)));
  reg.text = w.at(i++);
  reg.reset = w.at(i++);
  if (reg.reset.size() != 8) reader.fail("a reset value has 8 characters");
  if (reg.wide) {
    reg.bits.fill("-");
    if (i != w.size()) reader.fail("a wide register has no bit names");
    return reg;
  }
  // i is at most w.size() here, because every at() before it succeeded.
  if (w.size() - i != 8) reader.fail("a register names 8 bits");
  for (int b = 0; b < 8; ++b) reg.bits[b] = w[i + b];
  return reg;
}

}  // namespace

// "block NAME" selects that block, and the lines after it add to the block. A name seen again
// reopens the same entry and appends to its registers. Registers between "repeat N" and "end" are
// held back and then added N times, with '#' replaced by 0 to N-1.
std::map<std::string, BlockTemplate> readPeripherals(const std::string& path) {
  std::map<std::string, BlockTemplate> blocks;
  LineReader reader(path);
  std::vector<std::string> w;
  BlockTemplate* block = nullptr;
  int repeatCount = 0;
  std::vector<RegisterTemplate> repeated;
  bool inRepeat = false;
  try {
    while (reader.next(w)) {
      const std::string& key = w[0];
      if (key == "block") {
        if (w.size() != 3) reader.fail("block NAME \"title\"");
        block = &blocks[w[1]];
        block->name = w[1];
        block->title = w[2];
      } else if (!block) {
        reader.fail("a line outside a block");
      } else if (key == "reg" || key == "wide") {
        RegisterTemplate reg = readRegister(w, reader);
        (inRepeat ? repeated : block->registers).push_back(reg);
      } else if (key == "repeat") {
        inRepeat = true;
        repeatCount = static_cast<int>(number(w.at(1)));
        repeated.clear();
      } else if (key == "end") {
        if (!inRepeat) reader.fail("end without repeat");
        // All held registers go out for index 0, then all for index 1: repeat 2 over CH# and DT#
        // gives CH0, DT0, CH1, DT1.
        for (int n = 0; n < repeatCount; ++n) {
          std::string index = std::to_string(n);
          // Each register is copied, so the held templates keep their '#' for the next index.
          for (RegisterTemplate reg : repeated) {
            reg.name = replaceAll(reg.name, '#', index);
            reg.text = replaceAll(reg.text, '#', index);
            for (std::string& bit : reg.bits) bit = replaceAll(bit, '#', index);
            block->registers.push_back(reg);
          }
        }
        inRepeat = false;
      } else if (key == "irq") {
        block->irqs.emplace_back(w.at(1), w.at(2));
      } else if (key == "pin") {
        // Every remaining word is a pin name; a bare "pin" line adds none.
        block->pins.insert(block->pins.end(), w.begin() + 1, w.end());
      } else {
        reader.fail("unknown line " + key);
      }
    }
  } catch (const std::out_of_range&) {
    // fail throws from inside the handler, with the line number of the line that was missing a
    // word.
    reader.fail("a word is missing");
  }
  return blocks;
}

// "core C" selects the list for one core letter, "word NAME a b" appends a word to it, and
// "setting" lines attach to the latest word. A word line before any core, or a setting before any
// word, is reported as an unknown line.
std::map<char, std::vector<ConfigWord>> readConfigWords(const std::string& path) {
  std::map<char, std::vector<ConfigWord>> cores;
  LineReader reader(path);
  std::vector<std::string> w;
  std::vector<ConfigWord>* words = nullptr;
  try {
    while (reader.next(w)) {
      if (w[0] == "core") {
        // Only the first character counts: "core Mx" selects 'M'.
        words = &cores[w.at(1).at(0)];
      } else if (w[0] == "word" && words) {
        words->push_back(ConfigWord{w.at(1), number(w.at(2)), number(w.at(3)), {}});
      } else if (w[0] == "setting" && words && !words->empty()) {
        ConfigSetting setting;
        setting.name = w.at(1);
        // Bits are given as "high:low" or as a single bit: "7:4" gives 7 and 4, and "3" gives 3
        // and 3.
        std::vector<std::string> range = splitList(w.at(2), ':');
        setting.highBit = static_cast<int>(number(range.at(0)));
        setting.lowBit = range.size() > 1 ? static_cast<int>(number(range[1])) : setting.highBit;
        setting.text = w.at(3);
        for (size_t i = 4; i < w.size(); ++i) {
          // rfind at position 0 tests for a prefix: "pins>=28" sets minPins to 28.
          if (w[i].rfind("pins>=", 0) == 0) {
            setting.minPins = static_cast<int>(number(w[i].substr(6)));
            continue;
          }
          // A value is split at its first '=': "ON=1" gives ("ON", 1).
          size_t eq = w[i].find('=');
          if (eq == std::string::npos) reader.fail("VALUE=n expected");
          setting.values.emplace_back(w[i].substr(0, eq), number(w[i].substr(eq + 1)));
        }
        words->back().settings.push_back(setting);
      } else {
        reader.fail("unknown line " + w[0]);
      }
    }
  } catch (const std::out_of_range&) {
    reader.fail("a word is missing");
  }
  return cores;
}

// Packs the date into the DOS date layout, with years since 1980 in bits 9 to 15, the month in
// bits 5 to 8 and the day in bits 0 to 4. For example, 1999-12-31 gives (19 << 9) | (12 << 5) | 31
// = 10143. The year limit 2107 is 1980 plus the largest 7-bit value.
uint16_t dosDateWord(const std::string& date) {
  std::vector<std::string> parts = splitList(date, '-');
  if (parts.size() != 3) throw std::runtime_error("date yyyy-mm-dd expected: " + date);
  uint32_t year = std::stoul(parts[0]);
  uint32_t month = std::stoul(parts[1]);
  uint32_t day = std::stoul(parts[2]);
  if (year < 1980 || year > 2107 || month < 1 || month > 12 || day < 1 || day > 31) {
    throw std::runtime_error("date out of range: " + date);
  }
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

std::vector<DeviceRow> readDeviceTable(const std::string& path) {
  std::vector<DeviceRow> devices;
  LineReader reader(path);
  std::vector<std::string> w;
  try {
    while (reader.next(w)) {
      // A line holds the name, core, flash words, RAM bytes, EEPROM bytes, pins and date, then any
      // number of block entries.
      if (w.size() < 7) reader.fail("name core flash ram eeprom pins date blocks...");
      DeviceRow row;
      row.name = w[0];
      if (w[1].size() != 1 || std::string("LMX").find(w[1][0]) == std::string::npos) {
        reader.fail("core L, M or X");
      }
      row.core = w[1][0];
      row.flashWords = number(w[2]);
      row.ramBytes = number(w[3]);
      row.eepromBytes = number(w[4]);
      row.pins = number(w[5]);
      row.date = w[6];
      row.dateWord = dosDateWord(w[6]);
      for (size_t i = 7; i < w.size(); ++i) {
        size_t eq = w[i].find('=');
        if (eq == std::string::npos) {
          // A bare block name gets one empty argument, whereas "NAME=" gets none, since splitList
          // of "" is empty.
          row.blocks.emplace_back(w[i], std::vector<std::string>{""});
        } else {
          row.blocks.emplace_back(w[i].substr(0, eq), splitList(w[i].substr(eq + 1), ','));
        }
      }
      devices.push_back(row);
    }
  } catch (const std::invalid_argument& e) {
    reader.fail(e.what());
  } catch (const std::out_of_range& e) {
    reader.fail(e.what());
  }
  return devices;
}

}  // namespace devices
