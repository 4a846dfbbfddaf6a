// Texts: utilities on NUL-terminated 8-bit byte strings and on pieces of
// them, and UTF-8: whether bytes are well-formed, and their characters.
#ifndef AMBERSHORE_FOUNDATION_TEXT_UTILS_H_
#define AMBERSHORE_FOUNDATION_TEXT_UTILS_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// An owned text: a NUL-terminated character array made for it alone.
using OwnedText = std::unique_ptr<char[]>;

// A command buffer holds at most 1023 characters and its terminator.
constexpr std::size_t kCommandBufferSize = 1024;

// True for the two blank characters, space and horizontal tab.
inline bool isBlank(char c) {
  return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t');
}

// A piece [begin, end) of a text, borrowed from it and not NUL-terminated;
// it holds no NUL.
struct TextRange {
  const char* begin;
  const char* end;

  std::size_t size() const { return static_cast<std::size_t>(end - begin); }
};

// The whole of |text| up to its NUL; null gives {nullptr, nullptr}.
TextRange rangeOf(const char* text);

// |range| without its leading and trailing blanks: the one trimming rule,
// for trimInPlace and trimmedCopy as for the readers' pieces of a line.
inline TextRange trimmed(TextRange range) {
  while (range.begin < range.end && isBlank(*range.begin)) ++range.begin;
  while (range.end > range.begin && isBlank(range.end[-1])) --range.end;
  return range;
}

// The same for a piece of a std::string or any other text.
inline std::string_view trimmed(std::string_view text) {
  const TextRange range =
      trimmed(TextRange{text.data(), text.data() + text.size()});
  return std::string_view(range.begin, range.size());
}

// Folds one byte as tolower() does in the default locale, which the program
// never changes: A-Z become a-z, every other byte stands for itself.
inline unsigned char foldCase(unsigned char c) {
  return static_cast<unsigned char>(
      static_cast<unsigned>(c - 'A') < 26u ? c + ('a' - 'A') : c);
}

// Strips blanks from both ends of |text| in its own storage; null is left
// alone.
void trimInPlace(char* text);

// A new owned trimmed copy of |source| in an array of the untrimmed length
// plus one, or null when |source| is null.
OwnedText trimmedCopy(const char* source);

// A new owned text of the characters from |first| to |last|, both included,
// clamped to the text; never null.
OwnedText substring(const char* source, int32_t first, int32_t last);

// A new owned copy of |source|; never null.
OwnedText copyText(TextRange source);

// Appends |source| to the text in the command buffer |buffer|, dropping
// whatever does not fit.
void appendBounded(char (&buffer)[kCommandBufferSize], const char* source);

// Compares two texts without regard to letter case (foldCase): gives the
// difference of the folded bytes where they first differ, the NUL of the
// text that ends first included. A null text sorts after every text.
inline int compareNoCase(const char* a, const char* b) {
  if (a == nullptr) return b == nullptr ? 0 : 1;
  if (b == nullptr) return -1;
  const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
  for (std::size_t i = 0;; ++i) {
    // Keys mostly agree byte for byte, which needs no folding.
    if (x[i] == y[i]) {
      if (x[i] == 0) return 0;
      continue;
    }
    const int difference = foldCase(x[i]) - foldCase(y[i]);
    if (difference != 0) return difference;
  }
}

// Two keys, or two section names, are the same when they are equal under
// compareNoCase: the rule behind "the first occurrence of a key wins" and
// behind finding a section.
inline bool sameKey(const char* a, const char* b) {
  return compareNoCase(a, b) == 0;
}
// The same for two texts cut out of lines, which hold no NUL, so that
// texts of different lengths differ.
inline bool sameKey(TextRange a, TextRange b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const unsigned char x = static_cast<unsigned char>(a.begin[i]);
    const unsigned char y = static_cast<unsigned char>(b.begin[i]);
    if (x != y && foldCase(x) != foldCase(y)) return false;
  }
  return true;
}

// A hash of |key| that is the same for keys that sameKey finds the same.
inline uint32_t keyHash(TextRange key) {
  // FNV-1a. Setting bit 5 of each byte makes A-Z and a-z alike; it makes a
  // few other bytes alike too, which costs no more than a collision.
  uint32_t hash = 2166136261u;
  for (const char* c = key.begin; c < key.end; ++c) {
    hash ^= static_cast<unsigned char>(*c) | 0x20u;
    hash *= 16777619u;
  }
  return hash;
}

// Checks bytes, given in pieces of any size, for well-formed UTF-8: no
// overlong form, no surrogate, nothing beyond U+10FFFF, no sequence cut.
class Utf8Check {
 public:
  void add(const char* data, std::size_t size);
  // Whether all that was added is well-formed and ends on a whole
  // character.
  bool valid() const { return !broken_ && needed_ == 0; }
  // Whether a byte beyond ASCII was added.
  bool sawBeyondAscii() const { return beyondAscii_; }

 private:
  int needed_ = 0;  // continuation bytes still to come
  // The range that the next continuation byte must fall in; narrower than
  // 0x80-0xBF only right after some lead bytes.
  unsigned char low_ = 0x80;
  unsigned char high_ = 0xBF;
  bool broken_ = false;
  bool beyondAscii_ = false;
};

// The length of the well-formed character of two to four bytes that begins
// at |i| (< the size) of |text|, with its code point in |*code|; 0 for an
// ASCII byte and where no such character begins (|*code| is then left).
std::size_t utf8CharacterAt(std::string_view text, std::size_t i,
                            char32_t* code);

// The characters of |text| (NUL-terminated), or false when it is not
// well-formed UTF-8.
bool decodeUtf8(const char* text, std::u32string* characters);

// Appends |byte| to |*text| as \xNN, in capital hexadecimal digits: how a
// line shows a byte that it cannot show as it is.
void appendByteEscape(unsigned char byte, std::string* text);

#endif  // AMBERSHORE_FOUNDATION_TEXT_UTILS_H_
