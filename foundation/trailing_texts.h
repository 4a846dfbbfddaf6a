// How a record and the copies of its texts make one allocation: the
// record's fixed part, then its texts one after another, each with its NUL.
// The record keeps where each begins in 32 bits, which keeps it small.
#ifndef AMBERSHORE_FOUNDATION_TRAILING_TEXTS_H_
#define AMBERSHORE_FOUNDATION_TRAILING_TEXTS_H_

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/text_utils.h"

// The bytes behind a record that its texts take, for its operator new.
struct TextBytes {
  std::size_t count;
};

// Where each of |texts| begins behind the record, and the bytes that they
// take with their NULs.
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

// Copies each of |texts| and a NUL to |out|, at its offset.
template <std::size_t kCount>
void copyTexts(const TextRange (&texts)[kCount],
               const uint32_t (&offsets)[kCount], char* out) {
  for (std::size_t i = 0; i < kCount; ++i) {
    if (texts[i].size() > 0)
      std::memcpy(out + offsets[i], texts[i].begin, texts[i].size());
    out[offsets[i] + texts[i].size()] = '\0';
  }
}

#endif  // AMBERSHORE_FOUNDATION_TRAILING_TEXTS_H_
