// UTF-8: whether bytes are well-formed UTF-8, and their characters.
#ifndef AMBERSHORE_FOUNDATION_UTF8_H_
#define AMBERSHORE_FOUNDATION_UTF8_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

#endif  // AMBERSHORE_FOUNDATION_UTF8_H_
