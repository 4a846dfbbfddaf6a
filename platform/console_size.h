// The size of the window that standard output shows in, so that a menu
// longer than the window can be shown a page at a time.
#ifndef AMBERSHORE_PLATFORM_CONSOLE_SIZE_H_
#define AMBERSHORE_PLATFORM_CONSOLE_SIZE_H_

#include <cstdint>
#include <optional>

struct ConsoleSize {
  int32_t rows = 0;
  // 0 when the width is not known.
  int32_t columns = 0;
};

// The visible window of standard output when it is a terminal (on Windows
// a console) that tells its height; none for a pipe, a file, or a
// terminal of unknown height. Asked anew each time: a window can be
// resized at any moment.
std::optional<ConsoleSize> standardOutputConsoleSize();

#endif  // AMBERSHORE_PLATFORM_CONSOLE_SIZE_H_
