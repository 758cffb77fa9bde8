/*
 * Generates pseudo-random sample bytes from a seed. sampleData splits the output into pieces, and
 * one Generator method fills each piece up to its target size. The text method writes C-like
 * lines, the table method growing 32-bit values and the noise method random bytes. Every draw
 * comes from one mt19937 seeded with the given seed.
 */
#include "tools/greedy/sample_data.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

namespace {

const char* const kWords[] = {
    "buffer", "length", "index", "count", "stream", "table", "entry", "value", "offset", "node",
    "symbol", "record", "folder", "window", "handle", "result", "state", "source", "target",
    "header", "module", "option", "flags", "size", "data", "name", "path", "file", "list", "item"};
const char* const kTypes[] = {"int", "unsigned", "long", "char*", "const char*", "void*",
                              "struct node*", "unsigned short", "double", "size_t"};
constexpr size_t kWordCount = sizeof kWords / sizeof kWords[0];
constexpr size_t kTypeCount = sizeof kTypes / sizeof kTypes[0];

class Generator {
 public:
  explicit Generator(uint32_t seed) : random_(seed) {}

  void text(std::vector<uint8_t>& out, size_t until) {
    char line[200];
    // Lines are appended whole, so the output can pass until by up to one line; sampleData trims
    // the end.
    while (out.size() < until) {
      int n;
      switch (pick(6)) {
        case 0:
          n = std::snprintf(line, sizeof line, "#define VK2M_%s_%s %u\n", upper(word()).c_str(),
                            upper(word()).c_str(), ++defineNumber_);
          break;
        case 1:
          n = std::snprintf(line, sizeof line, "extern %s %s_%s(%s %s, %s %s);\n", type(), word(),
                            word(), type(), word(), type(), word());
          break;
        case 2:
          n = std::snprintf(line, sizeof line, "/* The %s of the %s, or 0 when the %s is empty. */\n",
                            word(), word(), word());
          break;
        case 3:
          n = std::snprintf(line, sizeof line, "    %s %s_%s[%u];\n", type(), word(), word(),
                            static_cast<unsigned>(1 + pick(256)));
          break;
        case 4:
          n = std::snprintf(line, sizeof line, "  if (%s->%s > %s) return %s_%s(%s);\n", word(), word(),
                            word(), word(), word(), word());
          break;
        default:
          n = std::snprintf(line, sizeof line, "struct %s_%s {\n  %s %s;\n  %s %s;\n};\n\n", word(),
                            word(), type(), word(), type(), word());
          break;
      }
      out.insert(out.end(), line, line + n);
    }
  }

  // A table of 32-bit little-endian values that grow slowly: compresses, but not like text.
  void table(std::vector<uint8_t>& out, size_t until) {
    // The start value is random; each step adds 0 to 299, wrapping at 2^32.
    uint32_t value = static_cast<uint32_t>(random_());
    while (out.size() < until) {
      value += static_cast<uint32_t>(pick(300));
      for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
    }
  }

  void noise(std::vector<uint8_t>& out, size_t until) {
    while (out.size() < until) out.push_back(static_cast<uint8_t>(random_()));
  }

  size_t pick(size_t n) { return random_() % n; }

 private:
  // Skewed choices, as in real code: a few words and types are far more common than the rest.
  const char* word() { return kWords[pick(1 + pick(kWordCount))]; }
  // word and type draw a bound from 1 to the count, then an index below that bound, so low indices
  // win. With 30 words, index 0 can come on every draw, while the last index has only a 1 in 900
  // chance.
  const char* type() { return kTypes[pick(1 + pick(kTypeCount))]; }
  static std::string upper(const char* s) {
    std::string u(s);
    // Uppercases ASCII letters only; other characters stay as they are.
    for (char& c : u) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return u;
  }

  std::mt19937 random_;
  unsigned defineNumber_ = 0;
};

}  // namespace

std::vector<uint8_t> sampleData(size_t size, uint32_t seed) {
  Generator generator(seed);
  std::vector<uint8_t> out;
  out.reserve(size);
  // Mostly text, with binary sections between: about 85 % text, 10 % tables, 5 % noise.
  while (out.size() < size) {
    size_t kind = generator.pick(20);
    // Text pieces are 4096 to 64095 bytes long, tables and noise 1024 to 9215; the last piece is
    // cut at size.
    size_t piece = kind < 17 ? 4096 + generator.pick(60000) : 1024 + generator.pick(8192);
    size_t until = std::min(size, out.size() + piece);
    if (kind < 17) generator.text(out, until);
    else if (kind < 19) generator.table(out, until);
    else generator.noise(out, until);
  }
  // Drops whatever the last line wrote past size.
  out.resize(size);
  return out;
}
