#include "foundation/key_value.h"

#include <cstring>

namespace {

OwnedText copyOrEmpty(const char* text) {
  return text == nullptr ? copyText("", 0) : copyText(text, std::strlen(text));
}

}  // namespace

KeyValue::KeyValue(const char* key, const char* value)
    : key_(copyOrEmpty(key)), value_(copyOrEmpty(value)) {}

KeyValue::KeyValue(const char* key, std::size_t keyLength, const char* value,
                   std::size_t valueLength)
    : key_(copyText(key, keyLength)), value_(copyText(value, valueLength)) {}

bool KeyValue::operator==(const KeyValue& other) const {
  return compareNoCase(key(), other.key()) == 0;
}
