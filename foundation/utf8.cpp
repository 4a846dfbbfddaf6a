/*
 * Two separate readings of UTF-8 are kept here. The check is a state machine whose count of bytes
 * still due and range for the next one last from one add to the next, so a sequence may be split
 * between calls. The character reader needs the whole text and finds overlong forms and surrogates
 * by the value it has put together; decodeUtf8 walks a string with it.
 */
#include "foundation/utf8.h"

void Utf8Check::add(const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size && !broken_; ++i) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c >= 0x80) beyondAscii_ = true;
    if (needed_ > 0) {
      if (c < low_ || c > high_) {
        broken_ = true;
        break;
      }
      // A narrowed range holds for one byte only: in E0 A0 80 the final 80 would fail if the low
      // bound stayed at A0.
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

std::size_t utf8CharacterAt(std::string_view text, std::size_t i,
                            char32_t* code) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  // The lowest code point of each length: a smaller one is an overlong
  // form.
  char32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  // The shift leaves the lead's payload bits: for E2 82 AC the mask is 0x0F, so the value goes
  // 0x2, 0x82, 0x20AC.
  char32_t value = lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3Fu);
  }
  if (value < lowest || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  *code = value;
  return length;
}

bool decodeUtf8(const char* text, std::u32string* characters) {
  characters->clear();
  const std::string_view bytes(text);
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    char32_t code = byte;
    std::size_t length = 1;
    if (byte >= 0x80) {
      length = utf8CharacterAt(bytes, i, &code);
      if (length == 0) return false;
    }
    // After a false return the characters before the malformed byte are still in the result.
    characters->push_back(code);
    i += length;
  }
  return true;
}
