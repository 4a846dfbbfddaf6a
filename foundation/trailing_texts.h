// How a record and the copies of its texts make one allocation: the
// record's fixed part, then its texts one after another, each with its NUL.
#ifndef AMBERSHORE_FOUNDATION_TRAILING_TEXTS_H_
#define AMBERSHORE_FOUNDATION_TRAILING_TEXTS_H_

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/text_utils.h"

// The bytes behind a record that its texts take, for the record's
// operator new.
struct TextBytes {
  std::size_t count;
};

// Storage for a record of |size| bytes and |texts| behind it.
inline void* allocateRecord(std::size_t size, TextBytes texts) {
  return ::operator new(size + texts.count);
}

// Where each of |texts| begins behind the record, in |offsets|; gives the
// bytes that they take with their NULs. Offsets are 32 bits wide, which
// keeps the records small; a record cannot hold 4 GiB of texts.
template <std::size_t kCount>
TextBytes layOutTexts(const TextRange (&texts)[kCount],
                      uint32_t (&offsets)[kCount]) {
  std::size_t total = 0;
  for (std::size_t i = 0; i < kCount; ++i) {
    if (total > UINT32_MAX) std::abort();
    offsets[i] = static_cast<uint32_t>(total);
    total += texts[i].size() + 1;
  }
  return {total};
}

// Copies each of |texts| and a NUL to |out| at its offset.
template <std::size_t kCount>
void copyTexts(const TextRange (&texts)[kCount],
               const uint32_t (&offsets)[kCount], char* out) {
  for (std::size_t i = 0; i < kCount; ++i) {
    char* at = out + offsets[i];
    if (texts[i].size() > 0) std::memcpy(at, texts[i].begin, texts[i].size());
    at[texts[i].size()] = '\0';
  }
}

#endif  // AMBERSHORE_FOUNDATION_TRAILING_TEXTS_H_
