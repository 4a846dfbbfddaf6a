#include "foundation/key_value.h"

#include <cstring>

namespace {

std::size_t lengthOrZero(const char* text) {
  return text == nullptr ? 0 : std::strlen(text);
}

// Copies |length| bytes of |source| to |out| and ends them with a NUL; a
// null source is the empty text.
void copyTerminated(char* out, const char* source, std::size_t length) {
  if (length > 0) std::memcpy(out, source, length);
  out[length] = '\0';
}

}  // namespace

KeyValue::KeyValue(const char* key, const char* value)
    : KeyValue(key, lengthOrZero(key), value, lengthOrZero(value)) {}

KeyValue::KeyValue(const char* key, std::size_t keyLength, const char* value,
                   std::size_t valueLength)
    : valueOffset_(keyLength + 1) {
  char* texts = texts_.reserve(keyLength + valueLength + 2);
  copyTerminated(texts, key, keyLength);
  copyTerminated(texts + valueOffset_, value, valueLength);
}

bool KeyValue::operator==(const KeyValue& other) const {
  return sameKey(key(), other.key());
}
