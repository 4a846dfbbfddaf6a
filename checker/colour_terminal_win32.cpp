#include "checker/colour_terminal.h"

#include <windows.h>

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

bool standardOutputCarriesUtf8() { return true; }

bool standardOutputIsConsole() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  return out != INVALID_HANDLE_VALUE && out != nullptr &&
         GetConsoleMode(out, &mode) != 0;
}
