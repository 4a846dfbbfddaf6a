// One key-value line of the configuration file.
#ifndef AMBERSHORE_FOUNDATION_KEY_VALUE_H_
#define AMBERSHORE_FOUNDATION_KEY_VALUE_H_

#include <cstddef>

#include "foundation/text_utils.h"

struct KeyValue {
  // Copies both texts; a null argument gives the empty text.
  KeyValue(const char* key, const char* value);
  // Copies |keyLength| and |valueLength| bytes, for callers that cut the
  // texts out of a longer line.
  KeyValue(const char* key, std::size_t keyLength, const char* value,
           std::size_t valueLength);

  // Borrowed: valid while the record lives.
  const char* key() const { return texts(); }
  const char* value() const { return texts() + valueOffset_; }

  // Equal exactly when the keys compare equal without regard to case;
  // values take no part.
  bool operator==(const KeyValue& other) const;

 private:
  // The key and its NUL, then the value and its NUL, in one array: inside
  // the record when they fit, so that a pair is one allocation, or else in
  // an array of their own that the record owns. 40 bytes make the record
  // 56, which glibc's allocator serves as a block of 64 with its header.
  static constexpr std::size_t kInlineSize = 40;

  const char* texts() const { return long_ ? long_.get() : short_; }

  OwnedText long_;  // null when the texts are in short_
  std::size_t valueOffset_;
  char short_[kInlineSize];
};

#endif  // AMBERSHORE_FOUNDATION_KEY_VALUE_H_
