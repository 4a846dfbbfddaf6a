#include "platform/console_size.h"

#include <windows.h>

std::optional<ConsoleSize> standardOutputConsoleSize() {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return std::nullopt;
  // Fails for a file or a pipe. The screen buffer is usually far taller
  // than the window; only the window is seen at once.
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(output, &info) == FALSE) return std::nullopt;
  const int32_t rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  const int32_t columns = info.srWindow.Right - info.srWindow.Left + 1;
  if (rows <= 0) return std::nullopt;
  ConsoleSize size;
  size.rows = rows;
  size.columns = columns > 0 ? columns : 0;
  return size;
}
