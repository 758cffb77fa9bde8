/*
 * Turns a manifest into a bundle in two steps, with the caller reading the files in between.
 * parseManifest splits the text into entries holding a name, a DOS date word, a source path joined
 * to the manifest's folder and the line number. buildBundle then checks the names and limits and
 * lays out the bundle: one "NAME DATE SIZE " group per entry, the byte "<", then the contents in
 * entry order. Every failure gives a one-line reason, prefixed with the manifest line when it is
 * known.
 */
#include "tools/vk2mpack/bundle_builder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The DOS date word of YYYY-MM-DD, or -1.
int64_t isoDate(const std::string& text) {
  unsigned year;
  unsigned month;
  unsigned day;
  char rest;
  // The length and dash tests run first. sscanf returns 3 only when %c finds nothing after the
  // day, so any trailing byte makes the date fail.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      std::sscanf(text.c_str(), "%4u-%2u-%2u%c", &year, &month, &day, &rest) != 3) {
    return -1;
  }
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
  }
  // The year stops at 2107 because it is stored as year - 1980 in the seven bits from bit 9 up;
  // the day must lie in 1..31.
  if (year < 1980 || year > 2107 || month < 1 || month > 12 || day < 1 || day > 31) return -1;
  // Example: 2024-01-23 gives 44 << 9 | 1 << 5 | 23 = 22528 + 32 + 23 = 22583.
  return (year - 1980) << 9 | month << 5 | day;
}

// A date word given as a decimal number 0..65535, or -1.
int64_t dateWord(const std::string& text) {
  if (text.empty() || text.size() > 5) return -1;
  int64_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    value = value * 10 + (c - '0');
  }
  return value <= 0xFFFF ? value : -1;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool parseManifest(const std::string& text, const std::string& folder,
                   std::vector<ManifestEntry>& entries, std::string& error) {
  entries.clear();
  int lineNumber = 0;
  // Every line is counted, blank and comment lines too, so error numbers match the line in an
  // editor. After a final newline, start equals the size and no empty line is added.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t at = 0;
    while (at < line.size() && isBlank(line[at])) ++at;
    if (at == line.size() || line[at] == '#') continue;

    auto field = [&line, &at]() {
      const size_t from = at;
      while (at < line.size() && !isBlank(line[at])) ++at;
      std::string value = line.substr(from, at - from);
      while (at < line.size() && isBlank(line[at])) ++at;
      return value;
    };
    ManifestEntry entry;
    entry.line = lineNumber;
    entry.name = field();
    const std::string date = field();
    // The path is the rest of the line, with inner spaces kept and trailing blanks trimmed:
    // "docs/read me.doc  " becomes "docs/read me.doc".
    std::string path = line.substr(at);
    while (!path.empty() && isBlank(path.back())) path.pop_back();
    const std::string where = "manifest line " + std::to_string(lineNumber) + ": ";
    if (date.empty() || path.empty()) {
      error = where + "expected NAME DATE PATH";
      return false;
    }
    // A dash selects the written date form, so "-1" goes to isoDate and fails its length test
    // rather than being read as a number.
    int64_t word = date.find('-') != std::string::npos ? isoDate(date) : dateWord(date);
    if (word < 0) {
      error = where + "date \"" + date + "\" is neither a number 0..65535 nor a date YYYY-MM-DD";
      return false;
    }
    entry.date = static_cast<uint32_t>(word);
    const std::filesystem::path source(path);
    // An empty folder leaves a relative path exactly as written.
    entry.path = source.is_absolute() || folder.empty()
                     ? path
                     : (std::filesystem::path(folder) / source).string();
    entries.push_back(std::move(entry));
  }
  return true;
}

std::string bundleNameProblem(const std::string& name) {
  if (name.empty()) return "is empty";
  if (name == "." || name == "..") return "is not a file name";
  for (char c : name) {
    switch (static_cast<unsigned char>(c)) {
      case ' ': return "holds a space, which ends a name in the bundle header";
      case '<': return "holds \"<\", which ends the bundle header";
      case 0xFF: return "holds the byte 0xFF, which the bundle header may not contain";
      case '\\':
      case '/':
      case ':': return "has a folder part; a bundle holds plain file names";
      default:
        if (static_cast<unsigned char>(c) < 0x20) return "holds a control character";
    }
  }
  return {};
}

bool buildBundle(const std::vector<ManifestEntry>& entries,
                 const std::vector<std::vector<uint8_t>>& contents, std::vector<uint8_t>& bundle,
                 std::string& error) {
  std::string header;
  std::set<std::string> seen;
  uint64_t dataSize = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ManifestEntry& entry = entries[i];
    const std::string where =
        entry.line > 0 ? "manifest line " + std::to_string(entry.line) + ": " : std::string();
    const std::string problem = bundleNameProblem(entry.name);
    if (!problem.empty()) {
      error = where + "name \"" + entry.name + "\" " + problem;
      return false;
    }
    if (!seen.insert(upper(entry.name)).second) {
      error = where + "name \"" + entry.name + "\" comes twice (names are compared ignoring case)";
      return false;
    }
    header += entry.name + ' ' + std::to_string(entry.date) + ' ' +
              std::to_string(contents[i].size()) + ' ';
    dataSize += contents[i].size();
  }
  // The header is measured without the "<" separator, and exactly 32767 bytes still passes.
  if (header.size() > kMaxBundleHeader) {
    error = "the bundle header would be " + std::to_string(header.size()) +
            " bytes; at most 32767 are allowed";
    return false;
  }
  // The total is counted in 64 bits. The header "A.TXT 22583 3 EMPTY 7 0 B.BIN 65535 3 " has 38
  // bytes; adding 1 for "<" and 6 data bytes gives 45 in all.
  const uint64_t total = header.size() + 1 + dataSize;
  if (total > kMaxBundleSize) {
    error = "the bundle would be " + std::to_string(total) +
            " bytes; the decoder gives out at most 30000000";
    return false;
  }
  // The output is only touched after every check passes, so a failed call leaves bundle as it was.
  bundle.clear();
  bundle.reserve(total);
  bundle.insert(bundle.end(), header.begin(), header.end());
  bundle.push_back('<');
  for (const auto& data : contents) bundle.insert(bundle.end(), data.begin(), data.end());
  return true;
}
