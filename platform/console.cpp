#include "platform/console.h"

// A launcher started by a double-click has a console window of its own,
// which Windows closes the moment the launcher ends: an error line in it
// could not be read. From a prompt, a script or a pipe the window (if any)
// is someone else's, and it is never held.
bool holdsConsoleOpen(const ConsoleEnd& end) {
  // A second process on the console is the prompt or the script that
  // started the launcher, and it keeps the window; an unknown count is
  // taken the same way, so that a script is never kept waiting.
  return end.failed && end.processesOnConsole == 1 && end.inputIsConsole &&
         end.outputIsConsole;
}
