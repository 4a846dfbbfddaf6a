#include "foundation/key_value.h"

#include <cstring>

namespace {

std::size_t lengthOrZero(const char* text) {
  return text == nullptr ? 0 : std::strlen(text);
}

}  // namespace

KeyValue::KeyValue(const char* key, const char* value)
    : KeyValue(key, lengthOrZero(key), value, lengthOrZero(value)) {}

KeyValue::KeyValue(const char* key, std::size_t keyLength, const char* value,
                   std::size_t valueLength)
    : texts_(new char[keyLength + valueLength + 2]),
      value_(texts_.get() + keyLength + 1) {
  char* keyText = texts_.get();
  char* valueText = keyText + keyLength + 1;
  if (keyLength > 0) std::memcpy(keyText, key, keyLength);
  keyText[keyLength] = '\0';
  if (valueLength > 0) std::memcpy(valueText, value, valueLength);
  valueText[valueLength] = '\0';
}

bool KeyValue::operator==(const KeyValue& other) const {
  return compareNoCase(key(), other.key()) == 0;
}
