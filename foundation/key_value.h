// One key-value line of the configuration file.
#ifndef AMBERSHORE_FOUNDATION_KEY_VALUE_H_
#define AMBERSHORE_FOUNDATION_KEY_VALUE_H_

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "foundation/text_utils.h"
#include "foundation/trailing_texts.h"

// The record and the copies of its two texts are one allocation, so a
// KeyValue is made only by make() and lives on the free store.
class KeyValue {
 public:
  // Copies both texts; a null text, or a range from rangeOf(nullptr), gives
  // the empty text.
  static std::unique_ptr<KeyValue> make(TextRange key, TextRange value);
  static std::unique_ptr<KeyValue> make(const char* key, const char* value) {
    return make(rangeOf(key), rangeOf(value));
  }

  KeyValue(const KeyValue&) = delete;
  KeyValue& operator=(const KeyValue&) = delete;

  // Borrowed: valid while the record lives.
  const char* key() const { return texts(); }
  const char* value() const { return texts() + valueOffset_; }

  // Equal exactly when the keys are the same under sameKey; values take
  // no part.
  bool operator==(const KeyValue& other) const;

  static void operator delete(void* record) { std::free(record); }

 private:
  explicit KeyValue(uint32_t valueOffset) : valueOffset_(valueOffset) {}
  const char* texts() const { return reinterpret_cast<const char*>(this + 1); }

  uint32_t valueOffset_;  // behind the record; the key comes first
};

#endif  // AMBERSHORE_FOUNDATION_KEY_VALUE_H_
