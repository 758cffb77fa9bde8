// One trace record assembled by hand: the decoder writes hundreds of thousands of these per run,
// and formatting them with the printf family costs more than decoding does. Every method gives
// the same characters as the printf conversion named beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class TraceLine {
 public:
  // The longest record is well below this: fixed text of about 40 characters and at most five
  // numbers of at most 10 characters each.
  static constexpr size_t kCapacity = 160;

  template <size_t N>
  TraceLine& text(const char (&literal)[N]) {
    std::memcpy(end(), literal, N - 1);
    size_ += N - 1;
    return *this;
  }

  // "%X", or "%<width>X" with width up to 10.
  TraceLine& hex(uint32_t value, unsigned width = 0) {
    char digits[8];
    unsigned n = 0;
    do {
      digits[n++] = "0123456789ABCDEF"[value & 0xF];
      value >>= 4;
    } while (value != 0);
    return padded(digits, n, width, false);
  }

  // "%u", "%<width>u" or, with leftAlign, "%-<width>u"; width up to 10.
  TraceLine& dec(uint32_t value, unsigned width = 0, bool leftAlign = false) {
    char digits[10];
    unsigned n = 0;
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    return padded(digits, n, width, leftAlign);
  }

  const char* data() const { return text_; }
  size_t size() const { return size_; }

 private:
  char* end() { return text_ + size_; }

  // Appends the n digits (least significant first), filled with spaces to width.
  TraceLine& padded(const char* digits, unsigned n, unsigned width, bool leftAlign) {
    unsigned fill = width > n ? width - n : 0;
    char* out = end();
    if (!leftAlign)
      for (unsigned i = 0; i < fill; ++i) *out++ = ' ';
    for (unsigned i = n; i-- > 0;) *out++ = digits[i];
    if (leftAlign)
      for (unsigned i = 0; i < fill; ++i) *out++ = ' ';
    size_ = static_cast<size_t>(out - text_);
    return *this;
  }

  char text_[kCapacity];
  size_t size_ = 0;
};
