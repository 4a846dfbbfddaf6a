#include "platform/console_size.h"

#include <sys/ioctl.h>
#include <unistd.h>

std::optional<ConsoleSize> standardOutputConsoleSize() {
  winsize window{};
  // Fails with ENOTTY for anything that is not a terminal.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0) return std::nullopt;
  // A terminal that does not know its size says 0 rows.
  if (window.ws_row == 0) return std::nullopt;
  ConsoleSize size;
  size.rows = window.ws_row;
  size.columns = window.ws_col;
  return size;
}
