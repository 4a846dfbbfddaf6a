// Where a record keeps the copies of its texts.
#ifndef AMBERSHORE_FOUNDATION_RECORD_TEXTS_H_
#define AMBERSHORE_FOUNDATION_RECORD_TEXTS_H_

#include <cstddef>

#include "foundation/text_utils.h"

// The texts of one record, one after another with their NULs, in one
// array: inside the record when they fit in |kInlineSize| bytes, so that
// the record is one allocation, or else in an array of their own that the
// record owns. Either way they live as long as the record.
template <std::size_t kInlineSize>
class RecordTexts {
 public:
  // Room for |size| bytes, which the record fills once, at construction.
  char* reserve(std::size_t size) {
    if (size <= kInlineSize) return inline_;
    apart_.reset(new char[size]);
    return apart_.get();
  }

  const char* data() const { return apart_ ? apart_.get() : inline_; }

 private:
  OwnedText apart_;  // null while the texts are inside
  char inline_[kInlineSize];
};

#endif  // AMBERSHORE_FOUNDATION_RECORD_TEXTS_H_
