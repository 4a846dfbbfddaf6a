#include "platform/signal_shield.h"

#include <windows.h>

#include <cstdio>

namespace {

// Whether a shield is up: one made meanwhile changes nothing.
bool gUp = false;
// Set when the sequence has ended; a close event waits for it.
HANDLE gFinished = nullptr;

void report(const char* what) {
  std::fprintf(stderr, "ambershore: cannot %s: error %lu\n", what,
               GetLastError());
}

BOOL WINAPI onConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      // Every process on the console gets the event: the game ends, and
      // the launcher goes on to give the demo files back.
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // Windows ends the process when this returns, or when its own time
      // runs out; until then the sequence goes on.
      if (gFinished != nullptr) WaitForSingleObject(gFinished, INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

SignalShield::SignalShield(AtEnd atEnd) : atEnd_(atEnd) {
  if (gUp) return;
  gUp = true;
  raised_ = true;
  if (gFinished == nullptr) {
    gFinished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (gFinished == nullptr) report("make the end-of-launch event");
  } else if (!ResetEvent(gFinished)) {
    report("reset the end-of-launch event");
  }
  // A handler of our own, not the ignore flag, which the programs would
  // inherit: Ctrl-C must still end the game.
  if (!SetConsoleCtrlHandler(onConsoleEvent, TRUE))
    report("install the console control handler");
}

namespace {

void lowerShield(bool keepHandler) {
  if (!keepHandler && !SetConsoleCtrlHandler(onConsoleEvent, FALSE))
    report("remove the console control handler");
  // What is written must be out before a waiting close event lets Windows
  // end the process.
  std::fflush(nullptr);
  if (gFinished != nullptr && !SetEvent(gFinished))
    report("signal the end of the launch");
}

}  // namespace

SignalShield::~SignalShield() {
  if (!raised_) return;
  gUp = false;
  lowerShield(atEnd_ == AtEnd::kKeepInterruptsIgnored);
}
