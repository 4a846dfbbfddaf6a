// Standard output's terminal (on Windows its console), as the two programs
// ask about it: the size of its window, whether it shows colour and
// letters beyond ASCII, and whether the launcher's console window closes
// with the launcher. Nothing here writes. One file per system.
#ifndef AMBERSHORE_PLATFORM_CONSOLE_H_
#define AMBERSHORE_PLATFORM_CONSOLE_H_

#include <cstdint>
#include <optional>

struct ConsoleSize {
  int32_t rows = 0;
  // 0 when the width is not known.
  int32_t columns = 0;
};

// The visible window of standard output when it is a terminal that tells
// its height; none for a pipe, a file, or a terminal of unknown height.
// Asked anew each time: a window can be resized at any moment.
std::optional<ConsoleSize> standardOutputConsoleSize();

// Whether standard output is a terminal that takes the ANSI colour
// sequences. On Windows that is a console that accepts virtual terminal
// processing, which this call turns on.
bool standardOutputShowsColour();

// Whether the UTF-8 bytes of a text reach the reader of standard output as
// its letters: always for a file or a pipe and on Windows; on a POSIX
// terminal where the environment's locale (LC_ALL, LC_CTYPE, LANG) is
// UTF-8.
bool standardOutputCarriesUtf8();

// Whether standard output is a Windows console, which shows the letters of
// the texts' code page whatever it is; false on POSIX.
bool standardOutputIsConsole();

// The line that the launcher writes before it holds its console open,
// without its line end.
inline constexpr char kConsoleHoldLine[] = "Press Enter to close this window.";

// What the launcher knows of its console as it ends.
struct ConsoleEnd {
  // The processes attached to the console, the launcher included; 0 when
  // it has none or they cannot be counted.
  unsigned long processesOnConsole = 0;
  // Standard input and standard output are that console, not a file or a
  // pipe.
  bool inputIsConsole = false;
  bool outputIsConsole = false;
  // The run ended with an error: an ERROR: line or a non-zero status.
  bool failed = false;
};

// Whether the launcher holds |end|'s console open until Enter: only a
// console of its own, read and written by it, after an error.
bool holdsConsoleOpen(const ConsoleEnd& end);

// This process's console as it ends after a run that |failed| or not.
// POSIX: no console (a terminal outlives its programs).
ConsoleEnd consoleAtEnd(bool failed);

#endif  // AMBERSHORE_PLATFORM_CONSOLE_H_
