// How a record and the copies of its texts make one allocation: the
// record's fixed part, then its texts one after another, each with its NUL.
// The record keeps where each begins in 32 bits, which keeps it small.
#ifndef AMBERSHORE_FOUNDATION_TRAILING_TEXTS_H_
#define AMBERSHORE_FOUNDATION_TRAILING_TEXTS_H_

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/text_utils.h"

// Storage for a record of |recordSize| bytes with copies of |texts| behind
// it; |offsets| gets where each text begins behind the record. The record
// is made in it by placement new and released by std::free.
template <std::size_t kCount>
void* storageWithTexts(std::size_t recordSize, const TextRange (&texts)[kCount],
                       uint32_t (&offsets)[kCount]) {
  std::size_t total = 0;
  for (std::size_t i = 0; i < kCount; ++i) {
    offsets[i] = static_cast<uint32_t>(total);
    total += texts[i].size() + 1;
  }
  // Every offset is below the total, so none was cut short if it fits.
  if (total > UINT32_MAX) std::abort();
  char* storage = static_cast<char*>(std::malloc(recordSize + total));
  if (storage == nullptr) std::abort();
  for (std::size_t i = 0; i < kCount; ++i) {
    char* out = storage + recordSize + offsets[i];
    if (texts[i].size() > 0) std::memcpy(out, texts[i].begin, texts[i].size());
    out[texts[i].size()] = '\0';
  }
  return storage;
}

#endif  // AMBERSHORE_FOUNDATION_TRAILING_TEXTS_H_
