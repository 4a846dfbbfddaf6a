#include "platform/console_hold.h"

#include <windows.h>

#include <cstdio>

namespace {

bool isConsole(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  DWORD mode;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetConsoleMode(handle, &mode) != FALSE;
}

}  // namespace

void holdConsoleOnError(bool failed) {
  if (!failed) return;
  ConsoleEnd end;
  end.failed = true;
  // Two slots are enough to tell one process from more; a larger count
  // comes back as the number needed, which is more than one all the same.
  DWORD processes[2];
  end.processesOnConsole = GetConsoleProcessList(processes, 2);
  end.inputIsConsole = isConsole(STD_INPUT_HANDLE);
  end.outputIsConsole = isConsole(STD_OUTPUT_HANDLE);
  if (!holdsConsoleOpen(end)) return;
  std::printf("%s\n", kConsoleHoldLine);
  std::fflush(stdout);
  int c;
  do {
    c = std::getchar();
  } while (c != '\n' && c != EOF);
}
