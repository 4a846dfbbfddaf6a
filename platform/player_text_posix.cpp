#include "platform/player_text.h"

#include <locale.h>
#include <wctype.h>

#include "foundation/text_utils.h"

namespace {

// A UTF-8 locale object for the wide-character case functions, apart from
// the program's locale, which never changes; null where the system has
// none, and then only A-Z fold.
locale_t utf8Locale() {
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (made == nullptr)
      made = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", nullptr);
    return made;
  }();
  return locale;
}

// Simple case folding by the C library's tables: to upper case and back,
// so that letters with two lower-case forms (s and long s, sigma and
// final sigma) fold to one.
char32_t folded(char32_t c, locale_t locale) {
  const wint_t upper = towupper_l(static_cast<wint_t>(c), locale);
  return static_cast<char32_t>(towlower_l(upper, locale));
}

}  // namespace

TextEncodingChoice useTextEncodingOf(const char*) {
  return TextEncodingChoice();
}

void useConsoleText() {}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::filesystem::path pathOfText(const std::string& text) {
  return std::filesystem::path(text);
}

std::string argumentAsText(const std::string& argument) { return argument; }

std::size_t textCharacterLength(std::string_view, std::size_t) { return 1; }

bool ansiCharacterAt(std::string_view, std::size_t, char32_t*, std::size_t*) {
  return false;
}

bool sameNameIgnoringCase(const char* name, const std::string& typed) {
  if (compareNoCase(name, typed.c_str()) == 0) return true;
  const locale_t locale = utf8Locale();
  std::u32string a;
  std::u32string b;
  if (locale == nullptr || !decodeUtf8(name, &a) ||
      !decodeUtf8(typed.c_str(), &b) || a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && folded(a[i], locale) != folded(b[i], locale))
      return false;
  }
  return true;
}
