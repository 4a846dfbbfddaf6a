// A launcher started by a double-click has a console window of its own,
// which Windows closes the moment the launcher ends: an error line in it
// could not be read. At its end, the launcher then waits for Enter, after
// one line that says so. From a prompt, a script or a pipe the window (if
// any) is someone else's, and it never waits.
#ifndef AMBERSHORE_PLATFORM_CONSOLE_HOLD_H_
#define AMBERSHORE_PLATFORM_CONSOLE_HOLD_H_

// The line written before the wait, without its line end.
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

// Whether the console is held open: only a console of the launcher's own,
// read and written by it, after an error.
bool holdsConsoleOpen(const ConsoleEnd& end);

// Called once, as the launcher ends: on Windows, when holdsConsoleOpen
// says so for this process's console, writes kConsoleHoldLine and waits
// for Enter (or the end of the input). Elsewhere a terminal outlives its
// programs, and this does nothing.
void holdConsoleOnError(bool failed);

#endif  // AMBERSHORE_PLATFORM_CONSOLE_HOLD_H_
