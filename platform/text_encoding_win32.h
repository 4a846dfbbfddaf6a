// Windows: the platform layer's names are UTF-8, the system's are UTF-16.
#ifndef AMBERSHORE_PLATFORM_TEXT_ENCODING_WIN32_H_
#define AMBERSHORE_PLATFORM_TEXT_ENCODING_WIN32_H_

#include <windows.h>

#include <string>

// |text| (UTF-8) as UTF-16; false with the error for bytes that are not
// UTF-8.
bool toWide(const std::string& text, std::wstring* wide, DWORD* error);

// |wide| as UTF-8; false when it holds a lone surrogate.
bool fromWide(const std::wstring& wide, std::string* text);

#endif  // AMBERSHORE_PLATFORM_TEXT_ENCODING_WIN32_H_
