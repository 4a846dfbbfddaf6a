/*
 * Checks bytes for well-formed UTF-8 with a small state machine and decodes text in a second pass.
 * The check keeps the number of missing continuation bytes and the range of the next one between
 * calls, so a sequence may be split over pieces. The decoder runs the check first, so its own loop
 * needs no bounds or range tests.
 */
#include "foundation/utf8.h"

#include <cstring>

void Utf8Check::add(const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size && !broken_; ++i) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c >= 0x80) beyondAscii_ = true;
    if (needed_ > 0) {
      if (c < low_ || c > high_) {
        broken_ = true;
        break;
      }
      // A narrowed range holds for one byte only: after E0 comes A0 to BF, then 80 to BF again.
      low_ = 0x80;
      high_ = 0xBF;
      --needed_;
      continue;
    }
    // The lead bytes of the well-formed sequences, and the range of the
    // byte after each.
    if (c < 0x80) continue;
    if (c >= 0xC2 && c <= 0xDF) {
      needed_ = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      needed_ = 2;
      if (c == 0xE0) low_ = 0xA0;   // no overlong form
      if (c == 0xED) high_ = 0x9F;  // no surrogate
    } else if (c >= 0xF0 && c <= 0xF4) {
      needed_ = 3;
      if (c == 0xF0) low_ = 0x90;   // no overlong form
      if (c == 0xF4) high_ = 0x8F;  // nothing beyond U+10FFFF
    } else {
      broken_ = true;
    }
  }
}

bool decodeUtf8(const char* text, std::u32string* characters) {
  characters->clear();
  const std::size_t size = std::strlen(text);
  Utf8Check check;
  check.add(text, size);
  if (!check.valid()) return false;
  for (std::size_t i = 0; i < size;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // C3 A9 has one extra byte: 0x03 shifted by 6 is 0xC0, and with 0x29 gives 0xE9.
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t value = extra == 0   ? c
                     : extra == 1 ? (c & 0x1Fu)
                     : extra == 2 ? (c & 0x0Fu)
                                  : (c & 0x07u);
    for (int k = 1; k <= extra; ++k)
      value =
          (value << 6) |
          (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) &
           0x3Fu);
    characters->push_back(value);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}
