/*
 * Builds the copying and trimming of texts on TextRange: rangeOf makes a range of a C string,
 * trimmed narrows it without writing, and copyText turns a range into an owned, terminated array.
 * Null becomes an empty range, so substring gives an empty text for it, while trimmedCopy passes
 * null on.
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
  // Source and destination overlap in one array, which memmove allows and memcpy does not.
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
  // A null range has a null begin, which memcpy must not be given even for 0 bytes.
  if (source.size() > 0) std::memcpy(copy.get(), source.begin, source.size());
  copy[source.size()] = '\0';
  return copy;
}

OwnedText substring(const char* source, int32_t first, int32_t last) {
  const TextRange whole = rangeOf(source);
  // Positions are compared in 64 bits so that no clamp can overflow.
  const int64_t size = static_cast<int64_t>(whole.size());
  const int64_t from = first < 0 ? 0 : first;
  // In "abcdef", 3 to 1000 becomes 3 to 5, "def". For an empty text |to| is negative, so the next
  // line returns the empty copy.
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
