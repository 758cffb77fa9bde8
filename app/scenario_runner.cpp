// Runs one scenario file against vk2m-setup-headless: prepares folders, files and a registry
// file in a temporary folder, runs the program with a controlled environment and the scripted
// input, compares its output with the expected lines, and checks the disk afterwards.
// The syntax is described in app/scenarios/README.md.
//   vk2m-scenario PROGRAM FILE.scenario
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "platform/rtl.h"
#include "support/block_checksum.h"
#include "support/registry_scrambler.h"

namespace fs = std::filesystem;

namespace {

// A DOS time word holds hours in bits 11 to 15, minutes in bits 5 to 10 and seconds halved in bits
// 0 to 4, so this is 03:21 with zero seconds.
constexpr uint16_t kInstalledFileTime = (3 << 11) | (21 << 5);  // 03:21

// Thrown for any scenario error; run catches it and prints it with the scenario line number.
struct Failure {
  std::string message;
};

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search restarts after the inserted text, so a replacement containing the searched text is
  // not replaced again; for example, "{tmp}/a" with "/t" gives "/t/a".
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// \n \r \t \\ and \xHH in texts of write and expect-file.
std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end is kept as it stands.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char c = text[++i];
    if (c == 'n') {
      out += '\n';
    } else if (c == 'r') {
      out += '\r';
    } else if (c == 't') {
      out += '\t';
    } else if (c == 'x' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// A pattern line matches when it equals the text, where {any} stands for any run of bytes.
bool matches(const std::string& pattern, const std::string& text) {
  const std::string any = "{any}";
  // Only the first {any} is split off here; later ones are handled by the recursive call on the
  // tail.
  size_t cut = pattern.find(any);
  if (cut == std::string::npos) return pattern == text;
  const std::string head = pattern.substr(0, cut);
  const std::string tail = pattern.substr(cut + any.size());
  if (text.compare(0, head.size(), head) != 0) return false;
  // Every split point is tried, from an empty run up to the whole rest; "a{any}c" against "abbc"
  // fails on "bbc" and "bc" and matches on "c".
  for (size_t start = head.size(); start <= text.size(); ++start)
    if (matches(tail, text.substr(start))) return true;
  return false;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{"cannot read " + path.string()};
  // Reads the whole file as raw bytes, with no newline translation.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& data) {
  // Missing parent folders are created first.
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  if (!out) throw Failure{"cannot write " + path.string()};
}

std::string registryFileBytes(const std::vector<std::string>& lines) {
  std::string text;
  // Each line ends with CR LF, the last one included.
  for (const std::string& line : lines) text += line + "\r\n";
  std::vector<uint8_t> bytes(text.begin(), text.end());
  // The checksum covers the plain text before scrambling; it is appended after the scrambled
  // bytes, lowest byte first.
  const uint32_t sum = BlockChecksum(bytes.data(), static_cast<uint32_t>(bytes.size()));
  RegistryScrambler(bytes.data(), static_cast<uint32_t>(bytes.size()), kRegistryScramblerSeed);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(sum >> (8 * i)));
  return std::string(bytes.begin(), bytes.end());
}

// The text of a registry file, or a failure when it is not one the program accepts.
std::string registryFileText(const fs::path& path) {
  std::string data = readFile(path);
  if (data.size() < 4) throw Failure{path.string() + " is too short for a registry file"};
  // Everything but the last four bytes is scrambled text. The same scrambler call with the same
  // seed as in registryFileBytes gives the text back before the checksum is checked against it.
  std::vector<uint8_t> bytes(data.begin(), data.end() - 4);
  RegistryScrambler(bytes.data(), static_cast<uint32_t>(bytes.size()), kRegistryScramblerSeed);
  uint32_t stored = 0;
  // The stored checksum is read lowest byte first, the order registryFileBytes writes it.
  for (int i = 0; i < 4; ++i) stored |= static_cast<uint32_t>(static_cast<uint8_t>(data[data.size() - 4 + i])) << (8 * i);
  if (BlockChecksum(bytes.data(), static_cast<uint32_t>(bytes.size())) != stored)
    throw Failure{path.string() + " fails its checksum"};
  return std::string(bytes.begin(), bytes.end());
}

// Each line of the registry text, ended by CR LF, matches its pattern; there are as many lines as
// patterns.
bool registryTextMatches(const std::vector<std::string>& patterns, const std::string& text) {
  size_t start = 0;
  for (const std::string& pattern : patterns) {
    size_t end = text.find("\r\n", start);
    // A line without its CR LF fails the match.
    if (end == std::string::npos || !matches(pattern, text.substr(start, end - start))) return false;
    start = end + 2;
  }
  // Any text after the last pattern's line fails, so there must be exactly as many lines as
  // patterns; an empty pattern list matches only an empty text.
  return start == text.size();
}

class Scenario {
 public:
  Scenario(std::string program, fs::path file) : program_(std::move(program)), file_(std::move(file)) {}

  // Directives run in file order. tableLines and runProgram move at_ past the lines they consume,
  // and at_ gives the line number in every failure message.
  int run() {
    makeTemporaryFolder();
    int status = 0;
    try {
      std::ifstream in(file_);
      if (!in) throw Failure{"cannot read the scenario"};
      std::string line;
      while (std::getline(in, line)) lines_.push_back(line);
      for (at_ = 0; at_ < lines_.size(); ++at_) step(lines_[at_]);
      // Only update mode sets updated_; the whole scenario is then written back with the changed
      // expected lines.
      if (updated_) {
        std::ofstream out(file_, std::ios::trunc);
        for (const std::string& line : lines_) out << line << "\n";
        std::cerr << file_.string() << ": expected output rewritten from this run; review it\n";
      }
    } catch (const Failure& failure) {
      std::cerr << file_.string() << ":" << (at_ + 1) << ": " << failure.message << "\n";
      status = 1;
    } catch (const std::exception& e) {
      std::cerr << file_.string() << ":" << (at_ + 1) << ": " << e.what() << "\n";
      status = 1;
    }
    // The temporary folder is removed, whether or not the scenario failed, unless
    // VK2M_KEEP_SCENARIO is set.
    if (std::getenv("VK2M_KEEP_SCENARIO"))
      std::cerr << "kept " << tmp_ << "\n";
    else
      fs::remove_all(tmp_);
    return status;
  }

 private:
  void makeTemporaryFolder() {
    std::random_device random;
    for (;;) {
      fs::path candidate = fs::temp_directory_path() / ("vk2m-scenario-" + std::to_string(random()));
      // create_directory returns false when the name already exists, and another random name is
      // tried.
      if (fs::create_directory(candidate)) {
        tmp_ = candidate;
        return;
      }
    }
  }

  std::string substitute(const std::string& text) const { return replaceAll(text, "{tmp}", tmp_.string()); }

  // Relative paths are taken inside the temporary folder, after {tmp} has been replaced.
  fs::path pathOf(const std::string& text) const {
    fs::path p(substitute(text));
    return p.is_absolute() ? p : tmp_ / p;
  }

  // The word before the first blank, and the rest after it.
  static void split(const std::string& line, std::string& word, std::string& rest) {
    // A line with no blank is all word, with an empty rest.
    size_t blank = line.find(' ');
    word = line.substr(0, blank);
    rest = blank == std::string::npos ? "" : line.substr(blank + 1);
  }

  // "PATH REST": the path is the first word.
  void pathAndRest(const std::string& args, fs::path& path, std::string& rest) const {
    std::string first;
    split(args, first, rest);
    if (first.empty()) throw Failure{"a path is missing"};
    path = pathOf(first);
  }

  std::vector<std::string> tableLines() {
    std::vector<std::string> table;
    // Consumes the following lines that start with "|"; one blank after the bar is dropped, so "|
    // x" and "|x" give the same row.
    while (at_ + 1 < lines_.size() && lines_[at_ + 1].compare(0, 1, "|") == 0) {
      ++at_;
      std::string row = lines_[at_].substr(1);
      if (!row.empty() && row[0] == ' ') row.erase(0, 1);
      table.push_back(substitute(row));
    }
    return table;
  }

  static uint16_t dateWord(const std::string& text) {
    unsigned long value = std::stoul(text);
    // std::stoul throws on text that is not a number, and values above 16 bits are refused rather
    // than cut down.
    if (value > 0xFFFF) throw Failure{"a date word has 16 bits"};
    return static_cast<uint16_t>(value);
  }

  void step(const std::string& line) {
    // Blank lines and lines starting with # are skipped.
    if (line.empty() || line[0] == '#') return;
    std::string word, args, rest;
    fs::path path;
    split(line, word, args);
    if (word == "env") {
      // env lines collect until the next run, which uses them and then clears them.
      environment_.push_back(substitute(args));
    } else if (word == "mkdir") {
      fs::create_directories(pathOf(args));
    } else if (word == "write") {
      pathAndRest(args, path, rest);
      writeFile(path, unescape(substitute(rest)));
    } else if (word == "date") {
      pathAndRest(args, path, rest);
      rtl::File* f = rtl::fileOpen(path.c_str(), "rb");
      // Sets the file's date word together with the fixed time word kInstalledFileTime; the file
      // must already exist.
      bool ok = f && rtl::fileSetDosDateTime(f, dateWord(rest), kInstalledFileTime);
      if (f) rtl::fileClose(f);
      if (!ok) throw Failure{"cannot set the date of " + path.string()};
    } else if (word == "registry") {
      path = pathOf(args);
      writeFile(path, registryFileBytes(tableLines()));
    } else if (word == "run") {
      runProgram();
    } else if (word == "expect-exists") {
      if (!fs::exists(pathOf(args))) throw Failure{pathOf(args).string() + " does not exist"};
    } else if (word == "expect-absent") {
      if (fs::exists(pathOf(args))) throw Failure{pathOf(args).string() + " exists"};
    } else if (word == "expect-file") {
      pathAndRest(args, path, rest);
      std::string want = unescape(substitute(rest));
      std::string have = readFile(path);
      if (have != want) throw Failure{path.string() + " holds \"" + have + "\", not \"" + want + "\""};
    } else if (word == "expect-contains") {
      pathAndRest(args, path, rest);
      std::string want = unescape(substitute(rest));
      if (readFile(path).find(want) == std::string::npos)
        throw Failure{path.string() + " does not contain \"" + want + "\""};
    } else if (word == "expect-date") {
      pathAndRest(args, path, rest);
      uint16_t date = 0, time = 0;
      rtl::File* f = rtl::fileOpen(path.c_str(), "rb");
      bool ok = f && rtl::fileGetDosDateTime(f, &date, &time);
      if (f) rtl::fileClose(f);
      if (!ok) throw Failure{"cannot read the date of " + path.string()};
      // The installer keeps the seconds of the moment it wrote the file; hour and minute are fixed.
      if (date != dateWord(rest) || (time & ~0x1Fu) != kInstalledFileTime)
        throw Failure{path.string() + " has date word " + std::to_string(date) + " and time word " +
                      std::to_string(time)};
    } else if (word == "expect-entries") {
      pathAndRest(args, path, rest);
      // Counts direct entries only, not those inside subfolders; a missing folder makes the
      // iterator throw.
      long count = std::distance(fs::directory_iterator(path), fs::directory_iterator{});
      if (count != std::stol(rest))
        throw Failure{path.string() + " holds " + std::to_string(count) + " entries"};
    } else if (word == "expect-registry") {
      path = pathOf(args);
      const std::vector<std::string> want = tableLines();
      const std::string have = registryFileText(path);
      if (!registryTextMatches(want, have)) {
        std::string wanted;
        for (const std::string& row : want) wanted += row + "\r\n";
        // The failure shows the unscrambled text next to the patterns.
        throw Failure{"the registry file holds:\n" + have + "instead of:\n" + wanted};
      }
    } else {
      throw Failure{"unknown directive: " + word};
    }
  }

  // The lines up to "end": input for the program, and "> " lines with the expected output.
  void runProgram() {
    // start keeps the run line, so a failure points at it rather than at end.
    const size_t start = at_;
    std::string input;
    std::vector<std::string> expected;
    std::vector<size_t> expectedAt;  // where each expected line stands in the file
    std::vector<std::string> expectedErrors;
    int expectedStatus = 0;
    for (++at_;; ++at_) {
      if (at_ >= lines_.size()) throw Failure{"run without end"};
      const std::string& line = lines_[at_];
      // end is checked first, so a block cannot feed a line reading "end" to the program; "end N"
      // expects exit status N.
      if (line == "end" || line.compare(0, 4, "end ") == 0) {
        if (line.size() > 4) expectedStatus = std::stoi(line.substr(4));
        break;
      }
      // # lines inside a run block are skipped, not passed as input.
      if (line.compare(0, 1, "#") == 0) continue;
      // A lone > or ! stands for an empty expected line; expected lines are matched with {any}
      // after {tmp} has been replaced.
      if (line == ">" || line.compare(0, 2, "> ") == 0) {
        expected.push_back(substitute(line.size() > 2 ? line.substr(2) : ""));
        expectedAt.push_back(at_);
      }
      else if (line == "!" || line.compare(0, 2, "! ") == 0)
        expectedErrors.push_back(substitute(line.size() > 2 ? line.substr(2) : ""));
      else
        input += substitute(line) + "\n";
    }

    // The child sees only the env lines plus the sanitizer options and TZ when they are set here,
    // so nothing else from this environment reaches the run.
    std::vector<std::string> environment = environment_;
    for (const char* passed : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TZ"})
      if (const char* value = std::getenv(passed)) environment.push_back(std::string(passed) + "=" + value);
    environment_.clear();

    // The program runs with the temporary folder as its working folder and the collected lines on
    // standard input.
    rtl::ChildResult result = rtl::runChild(program_, environment, tmp_.string(), input);
    if (!result.started) throw Failure{"cannot start " + program_};
    const std::vector<std::string> output = splitLines(result.output);
    std::string report = compare("output", expected, output);
    // Update mode rewrites only when the line counts agree; otherwise the differences are reported
    // as usual. Standard error and the exit status are checked in both cases.
    if (!report.empty() && std::getenv("VK2M_SCENARIO_UPDATE") && output.size() == expected.size()) {
      // Writing a new scenario: the actual lines replace the expected ones that they do not match.
      for (size_t i = 0; i < output.size(); ++i)
        if (!matches(expected[i], output[i])) lines_[expectedAt[i]] = "> " + replaceAll(output[i], tmp_.string(), "{tmp}");
      updated_ = true;
      report.clear();
    }
    report += compare("standard error", expectedErrors, splitLines(result.errors));
    // A differing exit status fails the run even when all the lines match.
    if (!report.empty() || result.exitStatus != expectedStatus) {
      at_ = start;
      throw Failure{"the run differs (exit status " + std::to_string(result.exitStatus) + ", expected " +
                    std::to_string(expectedStatus) + ")\n" + report + "  standard error:\n" + result.errors};
    }
  }

  // Every line that differs from its pattern, or nothing when all match.
  static std::string compare(const char* stream, const std::vector<std::string>& expected,
                             const std::vector<std::string>& actual) {
    std::ostringstream report;
    // Runs to the length of the longer list; a line missing on either side is shown as (nothing).
    for (size_t i = 0; i < actual.size() || i < expected.size(); ++i) {
      if (i < actual.size() && i < expected.size() && matches(expected[i], actual[i])) continue;
      report << "  " << stream << " line " << (i + 1) << ":\n";
      report << "    expected: " << (i < expected.size() ? expected[i] : "(nothing)") << "\n";
      report << "    actual:   " << (i < actual.size() ? actual[i] : "(nothing)") << "\n";
    }
    return report.str();
  }

  std::string program_;
  fs::path file_;
  fs::path tmp_;
  std::vector<std::string> lines_;
  // Index of the scenario line being run, shared by step, tableLines and runProgram.
  size_t at_ = 0;
  // Environment entries from env lines, waiting for the next run.
  std::vector<std::string> environment_;
  bool updated_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  // A wrong argument count gives status 2, while a failed scenario gives 1.
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PROGRAM FILE.scenario\n", argv[0]);
    return 2;
  }
  // The program runs in the scenario's folder, so its path must not depend on this one.
  return Scenario(std::filesystem::absolute(argv[1]).string(), argv[2]).run();
}
