#include "platform/text_encoding_win32.h"

bool toWide(const std::string& text, std::wstring* wide, DWORD* error) {
  wide->clear();
  if (text.empty()) return true;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS,
                                         text.data(), size, nullptr, 0);
  if (length <= 0) {
    *error = GetLastError();
    return false;
  }
  wide->resize(static_cast<std::size_t>(length));
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size,
                          &(*wide)[0], length) != length) {
    *error = GetLastError();
    wide->clear();
    return false;
  }
  return true;
}

bool fromWide(const std::wstring& wide, std::string* text) {
  text->clear();
  if (wide.empty()) return true;
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size,
                          nullptr, 0, nullptr, nullptr);
  if (length <= 0) return false;
  text->resize(static_cast<std::size_t>(length));
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size,
                          &(*text)[0], length, nullptr, nullptr) != length) {
    text->clear();
    return false;
  }
  return true;
}
