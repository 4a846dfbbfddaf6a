// Windows: the platform layer's names are texts in the catalogue's
// encoding, UTF-8 or the ANSI code page (player_text.h decides which); the
// system's are UTF-16.
#ifndef AMBERSHORE_PLATFORM_TEXT_ENCODING_WIN32_H_
#define AMBERSHORE_PLATFORM_TEXT_ENCODING_WIN32_H_

#include <windows.h>

#include <cstddef>
#include <string>

// The code page of the texts: CP_UTF8 (the default) or CP_ACP.
void setTextCodePage(UINT codePage);
UINT textCodePage();

// |text| as UTF-16; false with the error for bytes that are no text in the
// code page.
bool toWide(const std::string& text, std::wstring* wide, DWORD* error);

// |wide| as a text; false when it holds a character that the code page
// cannot spell exactly (a lone surrogate, or for the ANSI code page a
// letter it lacks, which is never replaced by a look-alike).
bool fromWide(const std::wstring& wide, std::string* text);

// |wide| as a text, each character that the code page cannot spell exactly
// given as '?' (never as a look-alike, which a name could be mistaken for):
// a folder's name that fromWide refuses, for the wildcards to match.
std::string fromWideWithStandIns(const std::wstring& wide);

// The same two for texts that are only shown: never failing, a byte or
// character that has no counterpart given as the code page's replacement.
std::wstring toWideForDisplay(const char* text, std::size_t size);
std::string fromWideForDisplay(const std::wstring& wide);

// |text| (UTF-8) as UTF-16 and back, whatever the texts' code page: for
// what the system gives in UTF-16, such as the command line.
std::wstring wideFromUtf8(const std::string& text);
std::string utf8FromWide(const std::wstring& wide);

#endif  // AMBERSHORE_PLATFORM_TEXT_ENCODING_WIN32_H_
