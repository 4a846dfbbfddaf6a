#include "foundation/text_utils.h"

#include <cstring>

void trimInPlace(char* text) {
  if (text == nullptr) return;
  std::size_t length = std::strlen(text);
  std::size_t first = 0;
  while (first < length && isBlank(text[first])) ++first;
  if (first == length) {
    text[0] = '\0';
    return;
  }
  std::size_t last = length - 1;
  while (isBlank(text[last])) --last;
  if (first == 0 && last == length - 1) return;
  std::size_t kept = last - first + 1;
  std::memmove(text, text + first, kept);
  text[kept] = '\0';
}

OwnedText trimmedCopy(const char* source) {
  if (source == nullptr) return nullptr;
  std::size_t length = std::strlen(source);
  OwnedText copy(new char[length + 1]);
  std::memcpy(copy.get(), source, length + 1);
  trimInPlace(copy.get());
  return copy;
}

OwnedText copyText(const char* source, std::size_t length) {
  OwnedText copy(new char[length + 1]);
  if (length > 0) std::memcpy(copy.get(), source, length);
  copy[length] = '\0';
  return copy;
}

OwnedText substring(const char* source, int32_t first, int32_t last) {
  if (source == nullptr || source[0] == '\0') return copyText("", 0);
  // Positions are compared in 64 bits so that no clamp can overflow.
  int64_t finalPosition = static_cast<int64_t>(std::strlen(source)) - 1;
  int64_t from = first < 0 ? 0 : first;
  int64_t to = last > finalPosition ? finalPosition : last;
  if (to < from) return copyText("", 0);
  return copyText(source + from, static_cast<std::size_t>(to - from + 1));
}

void appendBounded(char* buffer, const char* source) {
  constexpr std::size_t kMaxCharacters = kCommandBufferSize - 1;
  std::size_t length = std::strlen(buffer);
  while (*source != '\0' && length < kMaxCharacters)
    buffer[length++] = *source++;
  buffer[length] = '\0';
}

int compareNoCase(const char* a, const char* b) {
  if (a == nullptr) return b == nullptr ? 0 : 1;
  if (b == nullptr) return -1;
  const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
  while (*x != '\0' && *y != '\0' && foldCase(*x) == foldCase(*y)) {
    ++x;
    ++y;
  }
  return foldCase(*x) - foldCase(*y);
}

bool equalNoCase(const char* text, std::size_t length, const char* other) {
  const unsigned char* x = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* y = reinterpret_cast<const unsigned char*>(other);
  for (std::size_t i = 0; i < length; ++i)
    if (y[i] == '\0' || foldCase(x[i]) != foldCase(y[i])) return false;
  return y[length] == '\0';
}
