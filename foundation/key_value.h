// One key-value line of the configuration file.
#ifndef AMBERSHORE_FOUNDATION_KEY_VALUE_H_
#define AMBERSHORE_FOUNDATION_KEY_VALUE_H_

#include <cstddef>

#include "foundation/record_texts.h"
#include "foundation/text_utils.h"

struct KeyValue {
  // Copies both texts; a null argument gives the empty text.
  KeyValue(const char* key, const char* value);
  // Copies |keyLength| and |valueLength| bytes, for callers that cut the
  // texts out of a longer line.
  KeyValue(const char* key, std::size_t keyLength, const char* value,
           std::size_t valueLength);

  // Borrowed: valid while the record lives.
  const char* key() const { return texts_.data(); }
  const char* value() const { return texts_.data() + valueOffset_; }

  // Equal exactly when the keys compare equal without regard to case;
  // values take no part.
  bool operator==(const KeyValue& other) const;

 private:
  // The key and its NUL, then the value and its NUL. 40 bytes inside make
  // the record 56, which glibc's allocator serves as a block of 64 with its
  // header.
  RecordTexts<40> texts_;
  std::size_t valueOffset_;
};

#endif  // AMBERSHORE_FOUNDATION_KEY_VALUE_H_
