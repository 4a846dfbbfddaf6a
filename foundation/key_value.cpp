#include "foundation/key_value.h"

std::unique_ptr<KeyValue> KeyValue::make(TextRange key, TextRange value) {
  const TextRange texts[] = {key, value};
  uint32_t offsets[2];
  const TextBytes bytes = layOutTexts(texts, offsets);
  std::unique_ptr<KeyValue> made(new (bytes) KeyValue(offsets[1]));
  copyTexts(texts, offsets, reinterpret_cast<char*>(made.get() + 1));
  return made;
}

bool KeyValue::operator==(const KeyValue& other) const {
  return sameKey(key(), other.key());
}
