/*
 * Cuts, copies and trims NUL-terminated byte strings, and checks or decodes UTF-8. The text half
 * works on borrowed ranges: rangeOf measures a text once, the range is narrowed, and copyText
 * turns it into an owned, terminated array. UTF-8 is read in two ways that accept the same
 * sequences: Utf8Check keeps its state between calls, so a character may be split across pieces,
 * while utf8CharacterAt needs the whole character in view and also yields its code point.
 */
#include "foundation/text_utils.h"

#include <cstdint>
#include <cstring>

TextRange rangeOf(const char* text) {
  if (text == nullptr) return {nullptr, nullptr};
  return {text, text + std::strlen(text)};
}

void trimInPlace(char* text) {
  const TextRange whole = rangeOf(text);
  const TextRange kept = trimmed(whole);
  // Nothing to strip, null included: the text is not written to.
  if (kept.begin == whole.begin && kept.end == whole.end) return;
  // The ranges may overlap, hence memmove. The NUL must come after the move: in "   abc" it lands
  // on index 3, where the 'a' was.
  std::memmove(text, kept.begin, kept.size());
  text[kept.size()] = '\0';
}

OwnedText trimmedCopy(const char* source) {
  if (source == nullptr) return nullptr;
  OwnedText copy = copyText(rangeOf(source));
  trimInPlace(copy.get());
  return copy;
}

OwnedText copyText(TextRange source) {
  OwnedText copy(new char[source.size() + 1]);
  // An empty range may have a null begin, which memcpy must not be given even for zero bytes.
  if (source.size() > 0) std::memcpy(copy.get(), source.begin, source.size());
  copy[source.size()] = '\0';
  return copy;
}

OwnedText substring(const char* source, int32_t first, int32_t last) {
  const TextRange whole = rangeOf(source);
  // Positions are compared in 64 bits so that no clamp can overflow.
  const int64_t size = static_cast<int64_t>(whole.size());
  const int64_t from = first < 0 ? 0 : first;
  // A null or empty source gives -1 here, so the next test returns before any arithmetic on a null
  // pointer. For "abcdef" with 3 and 1000 this is 5, giving "def".
  const int64_t to = last >= size ? size - 1 : last;
  if (to < from) return copyText(rangeOf(""));
  return copyText({whole.begin + from, whole.begin + to + 1});
}

void appendBounded(char (&buffer)[kCommandBufferSize], const char* source) {
  constexpr std::size_t kMaxCharacters = kCommandBufferSize - 1;
  std::size_t length = std::strlen(buffer);
  while (*source != '\0' && length < kMaxCharacters)
    buffer[length++] = *source++;
  buffer[length] = '\0';
}

void Utf8Check::add(const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size && !broken_; ++i) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c >= 0x80) beyondAscii_ = true;
    if (needed_ > 0) {
      if (c < low_ || c > high_) {
        broken_ = true;
        break;
      }
      // A narrowed range holds only for the byte right after the lead.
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
  // The shift leaves the lead's payload bits: masks 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4. E2
  // 82 AC gives 2, then 0x82, then 0x20AC.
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
      // On failure, |characters| keeps what was decoded before the bad byte.
      if (length == 0) return false;
    }
    characters->push_back(code);
    i += length;
  }
  return true;
}

void appendByteEscape(unsigned char byte, std::string* text) {
  static const char kHex[] = "0123456789ABCDEF";
  *text += "\\x";
  *text += kHex[byte >> 4];
  *text += kHex[byte & 0x0F];
}
