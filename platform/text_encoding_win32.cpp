/*
 * Converts text between UTF-16 and a code page kept in one process-wide setting. Two private
 * helpers do the work, each calling Windows twice, first to measure and then to fill a string of
 * that size. The strict conversions pass flags that make Windows refuse or report what it cannot
 * convert, while the display ones pass none and drop the failure. The UTF-8 pair names its code
 * page itself, so setTextCodePage has no effect on it.
 */
#include "platform/text_encoding_win32.h"

namespace {

UINT gCodePage = CP_UTF8;

std::wstring multiByteToWide(UINT codePage, DWORD flags, const char* text,
                             std::size_t size, DWORD* error) {
  // Windows takes a length of zero as an error, so empty input is answered first. An empty result
  // means failure only when |size| was not zero, which is why toWide handles empty text before it
  // tests the result.
  if (size == 0) return std::wstring();
  const int length = static_cast<int>(size);
  const int wideLength =
      MultiByteToWideChar(codePage, flags, text, length, nullptr, 0);
  if (wideLength <= 0) {
    *error = GetLastError();
    return std::wstring();
  }
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  if (MultiByteToWideChar(codePage, flags, text, length, &wide[0],
                          wideLength) != wideLength) {
    *error = GetLastError();
    return std::wstring();
  }
  return wide;
}

// |wide| in |codePage|; |exact| asks for false where a character has no
// counterpart of its own (a lone surrogate, or one the ANSI code page
// lacks: WC_NO_BEST_FIT_CHARS keeps a look-alike from standing for it).
bool wideToMultiByte(UINT codePage, const std::wstring& wide, bool exact,
                     std::string* text) {
  text->clear();
  if (wide.empty()) return true;
  const int size = static_cast<int>(wide.size());
  const bool utf8 = codePage == CP_UTF8;
  const DWORD flags = utf8 ? (exact ? WC_ERR_INVALID_CHARS : 0)
                           : (exact ? WC_NO_BEST_FIT_CHARS : 0);
  BOOL usedDefault = FALSE;
  // CP_UTF8 takes no default character.
  BOOL* defaultUsed = utf8 || !exact ? nullptr : &usedDefault;
  const int length = WideCharToMultiByte(codePage, flags, wide.data(), size,
                                         nullptr, 0, nullptr, defaultUsed);
  // The measuring call already sets usedDefault, so inexact ANSI text is refused before |text|
  // grows.
  if (length <= 0 || usedDefault) return false;
  text->resize(static_cast<std::size_t>(length));
  if (WideCharToMultiByte(codePage, flags, wide.data(), size, &(*text)[0],
                          length, nullptr, defaultUsed) != length ||
      usedDefault) {
    text->clear();
    return false;
  }
  return true;
}

}  // namespace

void setTextCodePage(UINT codePage) { gCodePage = codePage; }

UINT textCodePage() { return gCodePage; }

bool toWide(const std::string& text, std::wstring* wide, DWORD* error) {
  wide->clear();
  if (text.empty()) return true;
  DWORD why = 0;
  *wide = multiByteToWide(gCodePage, MB_ERR_INVALID_CHARS, text.data(),
                          text.size(), &why);
  if (wide->empty()) {
    *error = why;
    return false;
  }
  return true;
}

bool fromWide(const std::wstring& wide, std::string* text) {
  return wideToMultiByte(gCodePage, wide, true, text);
}

std::string fromWideWithStandIns(const std::wstring& wide) {
  std::string text;
  if (fromWide(wide, &text)) return text;
  // One character at a time: a pair of surrogates is one.
  text.clear();
  std::string piece;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    std::size_t length = 1;
    // The bound on i + 1 leaves a high surrogate at the very end single; it then fails in fromWide
    // and adds one '?'. Under UTF-8, "a", a lone 0xD800 and "b" give "a?b".
    if (wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size() &&
        wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF)
      length = 2;
    text += fromWide(wide.substr(i, length), &piece) ? piece : "?";
    // Together with ++i this passes both halves of a pair: after a pair at 3 comes 5.
    i += length - 1;
  }
  return text;
}

std::wstring toWideForDisplay(const char* text, std::size_t size) {
  DWORD error = 0;
  return multiByteToWide(gCodePage, 0, text, size, &error);
}

std::string fromWideForDisplay(const std::wstring& wide) {
  std::string text;
  wideToMultiByte(gCodePage, wide, false, &text);
  return text;
}

std::wstring wideFromUtf8(const std::string& text) {
  DWORD error = 0;
  return multiByteToWide(CP_UTF8, 0, text.data(), text.size(), &error);
}

std::string utf8FromWide(const std::wstring& wide) {
  std::string text;
  wideToMultiByte(CP_UTF8, wide, false, &text);
  return text;
}
