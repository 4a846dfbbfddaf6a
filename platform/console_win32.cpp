#include "platform/console.h"

#include <windows.h>

namespace {

bool isConsole(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  DWORD mode;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetConsoleMode(handle, &mode) != FALSE;
}

}  // namespace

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

bool standardOutputShowsColour() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == INVALID_HANDLE_VALUE || out == nullptr) return false;
  DWORD mode = 0;
  // A pipe or a file has no console mode.
  if (!GetConsoleMode(out, &mode)) return false;
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
  // Consoles older than Windows 10 refuse the mode: no colour there.
  return SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

// A console gets the letters through WriteConsoleW (player_text.h).
bool standardOutputCarriesUtf8() { return true; }

bool standardOutputIsConsole() { return isConsole(STD_OUTPUT_HANDLE); }

ConsoleEnd consoleAtEnd(bool failed) {
  ConsoleEnd end;
  end.failed = failed;
  // Two slots are enough to tell one process from more; a larger count
  // comes back as the number needed, which is more than one all the same.
  DWORD processes[2];
  end.processesOnConsole = GetConsoleProcessList(processes, 2);
  end.inputIsConsole = isConsole(STD_INPUT_HANDLE);
  end.outputIsConsole = isConsole(STD_OUTPUT_HANDLE);
  return end;
}
