#include "platform/player_text.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <iostream>
#include <streambuf>

#include "foundation/text_utils.h"
#include "platform/text_encoding_win32.h"

namespace {

// Whether the last bytes of |text| begin a character that is not whole
// yet in the texts' code page: how many of them to keep for later.
std::size_t unfinishedTail(const std::string& text) {
  if (textCodePage() == CP_UTF8) {
    // The last lead byte among the last four, and the length it asks for.
    const std::size_t size = text.size();
    for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
      const unsigned char c = static_cast<unsigned char>(text[size - back]);
      if ((c & 0xC0) == 0x80) continue;
      const std::size_t length = c >= 0xF0   ? 4
                                 : c >= 0xE0 ? 3
                                 : c >= 0xC0 ? 2
                                             : 1;
      return length > back ? back : 0;
    }
    return 0;
  }
  CPINFO info;
  if (!GetCPInfo(CP_ACP, &info) || info.MaxCharSize == 1) return 0;
  // A double-byte code page: walk from the start, a lead byte taking the
  // byte after it.
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(text[i]))) {
      if (i + 1 == text.size()) return 1;
      i += 2;
    } else {
      ++i;
    }
  }
  return 0;
}

// Writes |text| on |console| as UTF-16, each line end as CR LF, as the C
// library's text mode writes it.
void writeOnConsole(HANDLE console, const char* text, std::size_t size) {
  const std::wstring wide = toWideForDisplay(text, size);
  std::wstring lines;
  lines.reserve(wide.size() + wide.size() / 16);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    if (wide[i] == L'\n' && (i == 0 || wide[i - 1] != L'\r')) lines += L'\r';
    lines += wide[i];
  }
  // In pieces, since older consoles take only so much in one call.
  constexpr std::size_t kPiece = 8192;
  for (std::size_t at = 0; at < lines.size();) {
    const std::size_t piece = std::min(kPiece, lines.size() - at);
    DWORD written = 0;
    if (!WriteConsoleW(console, lines.data() + at, static_cast<DWORD>(piece),
                       &written, nullptr) ||
        written == 0)
      return;
    at += written;
  }
}

// The stream buffer of std::cout or std::cerr on a console: what comes in
// goes out at once, but for the bytes of a character not yet whole, so
// that the order with the C streams and the programs stays as written.
class ConsoleBuffer : public std::streambuf {
 public:
  ConsoleBuffer(HANDLE console, std::FILE* stream)
      : console_(console), stream_(stream) {}

 protected:
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    // What the C stream holds came first.
    std::fflush(stream_);
    pending_.append(text, static_cast<std::size_t>(size));
    const std::size_t keep = unfinishedTail(pending_);
    writeOnConsole(console_, pending_.data(), pending_.size() - keep);
    pending_.erase(0, pending_.size() - keep);
    return size;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof()))
      return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    xsputn(&byte, 1);
    return c;
  }

 private:
  HANDLE console_;
  std::FILE* stream_;
  std::string pending_;
};

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetConsoleMode(handle, &mode) != 0;
}

// Made once and never destroyed: std::cout and std::cerr are flushed
// at the very end of the program, after every static object is gone.
void attach(DWORD which, std::FILE* stream, std::ostream& out) {
  const HANDLE handle = GetStdHandle(which);
  if (!isConsole(handle)) return;
  out.flush();
  out.rdbuf(new ConsoleBuffer(handle, stream));
}

}  // namespace

TextEncodingChoice useTextEncodingOf(const char* path) {
  TextEncodingChoice choice;
  choice.encoding = TextEncoding::kUtf8;
  Utf8Check check;
  if (std::FILE* file = std::fopen(path, "rb")) {
    char block[65536];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
      check.add(block, got);
    // A read error part way: the reader says so; what was read decides.
    std::fclose(file);
  }
  choice.beyondAscii = check.sawBeyondAscii();
  if (!check.valid()) choice.encoding = TextEncoding::kAnsiCodePage;
  const UINT codePage =
      choice.encoding == TextEncoding::kUtf8 ? CP_UTF8 : CP_ACP;
  setTextCodePage(codePage);
  choice.codePage = codePage == CP_UTF8 ? CP_UTF8 : GetACP();
  return choice;
}

void useConsoleText() {
  static bool done = false;
  if (done) return;
  done = true;
  attach(STD_OUTPUT_HANDLE, stdout, std::cout);
  attach(STD_ERROR_HANDLE, stderr, std::cerr);
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(utf8FromWide(words[i]));
  LocalFree(words);
  return arguments;
}

std::filesystem::path pathOfText(const std::string& text) {
  return std::filesystem::path(toWideForDisplay(text.data(), text.size()));
}

std::size_t textCharacterLength(std::string_view text, std::size_t i) {
  if (textCodePage() == CP_UTF8 || i + 1 >= text.size()) return 1;
  return IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(text[i])) ? 2 : 1;
}

bool ansiCharacterAt(std::string_view text, std::size_t i, char32_t* code,
                     std::size_t* length) {
  const bool lead = i + 1 < text.size() &&
                    IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(text[i]));
  *length = lead ? 2 : 1;
  wchar_t wide[2];
  const int made =
      MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data() + i,
                          static_cast<int>(*length), wide, 2);
  if (made != 1) return false;
  *code = wide[0];
  return true;
}

std::string argumentAsText(const std::string& argument) {
  return fromWideForDisplay(wideFromUtf8(argument));
}

bool sameNameIgnoringCase(const char* name, const std::string& typed) {
  const std::string text(name);
  const std::wstring a = toWideForDisplay(text.data(), text.size());
  const std::wstring b = wideFromUtf8(typed);
  if (a.size() > 0x7FFFFFFF || b.size() > 0x7FFFFFFF) return false;
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}
