// The player's own letters: which encoding the catalogue's texts are in,
// how the launcher's text reaches a console, how its command line is read,
// and how --launch matches a name.
#ifndef AMBERSHORE_PLATFORM_PLAYER_TEXT_H_
#define AMBERSHORE_PLATFORM_PLAYER_TEXT_H_

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

enum class TextEncoding {
  kBytes,         // POSIX: names and paths are bytes, shown as they are
  kUtf8,          // Windows: the file is well-formed UTF-8
  kAnsiCodePage,  // Windows: any other file, as older editors saved it
};

struct TextEncodingChoice {
  TextEncoding encoding = TextEncoding::kBytes;
  bool beyondAscii = false;  // the file holds a byte beyond ASCII
  unsigned codePage = 0;     // Windows: the code page taken
};

// Decides once, from the bytes of the file |path|, the encoding of every
// text that comes from it, and so of the launcher's output, the programs'
// command lines and the folder layer's names. The bytes themselves are
// kept as they are. A file that cannot be read counts as UTF-8.
TextEncodingChoice useTextEncodingOf(const char* path);

// Makes standard output and standard error, each where it is a console,
// show the texts as the letters they are (Windows: converted to UTF-16 and
// written with WriteConsoleW, whatever the console's code page). To a file
// or a pipe the bytes go unchanged. For std::cout and std::cerr, through
// which the launcher writes all its own text.
void useConsoleText();

// The program's arguments after its name: on Windows taken from the wide
// command line, in UTF-8, so that a name typed in any code page arrives
// whole; on POSIX as the bytes of |argv|.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// An argument of commandLineArguments as a text in the texts' encoding, to
// be shown beside them.
std::string argumentAsText(const std::string& argument);

// How many bytes of |text| the character at |i| (< its size) takes in the
// texts' encoding: 2 for a lead byte of a double-byte ANSI code page (932,
// 936, 949, 950) and the byte after it, whose value may be that of an
// ASCII character such as '\\'; 1 for any other byte, and always on POSIX,
// where the texts are bytes. (A UTF-8 character's other bytes are never
// those of an ASCII character.)
std::size_t textCharacterLength(std::string_view text, std::size_t i);

// The character of the ANSI code page at |i| (< the size) of |text|, and
// how many bytes it takes; false where the bytes there are no character of
// it, and always on POSIX, which has no such code page.
bool ansiCharacterAt(std::string_view text, std::size_t i, char32_t* code,
                     std::size_t* length);

// A path from the catalogue as the file system's path, by the rule above
// (the standard library alone would take the ANSI code page on Windows).
std::filesystem::path pathOfText(const std::string& text);

// Whether the catalogue's |name| and the argument |typed| are the same name
// but for letter case, beyond ASCII too: Unicode case folding where both
// are letters in UTF-8 (Windows: CompareStringOrdinal, whatever the
// encoding of the file).
bool sameNameIgnoringCase(const char* name, const std::string& typed);

#endif  // AMBERSHORE_PLATFORM_PLAYER_TEXT_H_
