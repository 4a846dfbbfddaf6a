// Text utilities on NUL-terminated 8-bit byte strings.
#ifndef AMBERSHORE_FOUNDATION_TEXT_UTILS_H_
#define AMBERSHORE_FOUNDATION_TEXT_UTILS_H_

#include <cstddef>
#include <cstdint>
#include <memory>

// An owned text: a NUL-terminated character array made for it alone.
using OwnedText = std::unique_ptr<char[]>;

// A command buffer holds at most 1023 characters and its terminator.
constexpr std::size_t kCommandBufferSize = 1024;

// True for the two blank characters, space and horizontal tab.
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Folds one byte as tolower() does in the default locale, which the program
// never changes: A-Z become a-z, every other byte stands for itself. The
// table is made at compile time, so folding is one look-up with nothing to
// initialise; the readers fold every byte of every key they match or hash.
struct FoldTable {
  unsigned char folded[256];
};

constexpr FoldTable makeFoldTable() {
  FoldTable table{};
  for (int i = 0; i < 256; ++i)
    table.folded[i] =
        static_cast<unsigned char>(i >= 'A' && i <= 'Z' ? i - 'A' + 'a' : i);
  return table;
}

inline constexpr FoldTable kFoldTable = makeFoldTable();

inline unsigned char foldCase(unsigned char c) { return kFoldTable.folded[c]; }

// Strips blanks from both ends of |text| in its own storage; null is left
// alone.
void trimInPlace(char* text);

// A new owned trimmed copy of |source| in an array of the untrimmed length
// plus one, or null when |source| is null.
OwnedText trimmedCopy(const char* source);

// A new owned text of the characters from |first| to |last|, both included,
// clamped to the text; never null.
OwnedText substring(const char* source, int32_t first, int32_t last);

// A new owned copy of |source|, whose length the caller knows; never null.
OwnedText copyText(const char* source, std::size_t length);

// Appends |source| to the text in |buffer|, a command buffer of
// kCommandBufferSize bytes, dropping whatever does not fit.
void appendBounded(char* buffer, const char* source);

// Compares two texts without regard to letter case; a null text sorts after
// every text. Callers test the result against 0 only.
int compareNoCase(const char* a, const char* b);

// Whether the |length| bytes at |text|, which hold no NUL, equal |other|
// under compareNoCase: for texts cut out of a line without copying them.
bool equalNoCase(const char* text, std::size_t length, const char* other);

#endif  // AMBERSHORE_FOUNDATION_TEXT_UTILS_H_
