#include "platform/console_hold.h"

bool holdsConsoleOpen(const ConsoleEnd& end) {
  // A second process on the console is the prompt or the script that
  // started the launcher, and it keeps the window; an unknown count is
  // taken the same way, so that a script is never kept waiting.
  return end.failed && end.processesOnConsole == 1 && end.inputIsConsole &&
         end.outputIsConsole;
}
