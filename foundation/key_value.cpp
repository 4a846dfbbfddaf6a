/*
 * Builds a pair and its two texts in one allocation, and compares pairs by key alone.
 */
#include "foundation/key_value.h"

std::unique_ptr<KeyValue> KeyValue::make(TextRange key, TextRange value) {
  const TextRange texts[] = {key, value};
  uint32_t offsets[2];
  void* storage = storageWithTexts(sizeof(KeyValue), texts, offsets);
  // offsets[0] is not kept, since key() reads straight behind the record.
  return std::unique_ptr<KeyValue>(new (storage) KeyValue(offsets[1]));
}

bool KeyValue::operator==(const KeyValue& other) const {
  return sameKey(key(), other.key());
}
