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

OwnedText joinedTexts(const char* key, std::size_t keyLength, const char* value,
                      std::size_t valueLength) {
  OwnedText texts(new char[keyLength + valueLength + 2]);
  copyTerminated(texts.get(), key, keyLength);
  copyTerminated(texts.get() + keyLength + 1, value, valueLength);
  return texts;
}

}  // namespace

KeyValue::KeyValue(const char* key, const char* value)
    : KeyValue(key, lengthOrZero(key), value, lengthOrZero(value)) {}

KeyValue::KeyValue(const char* key, std::size_t keyLength, const char* value,
                   std::size_t valueLength)
    : texts_(joinedTexts(key, keyLength, value, valueLength)),
      valueOffset_(keyLength + 1) {}

bool KeyValue::operator==(const KeyValue& other) const {
  return sameKey(key(), other.key());
}
