#include "platform/signal_shield.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Whether a shield is up: one made meanwhile changes nothing.
bool gUp = false;
// Set when the sequence has ended; a close event waits for it.
HANDLE gFinished = nullptr;
// Whether an interrupt watch is on, and whether it has seen an event; the
// handler runs on a thread of its own.
volatile LONG gWatching = 0;
volatile LONG gInterrupted = 0;

void noteInterrupt() {
  if (InterlockedCompareExchange(&gWatching, 0, 0) != 0)
    InterlockedExchange(&gInterrupted, 1);
}

// Where the shield's problems go (null: nowhere).
void (*gTell)(const std::string& problem) = nullptr;

void report(const char* what) {
  const DWORD error = GetLastError();
  if (gTell != nullptr)
    gTell(std::string("ambershore: cannot ") + what + ": error " +
          std::to_string(error));
}

}  // namespace

void tellShieldProblemsTo(void (*tellProblem)(const std::string& problem)) {
  gTell = tellProblem;
}

BOOL WINAPI shieldConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      // Every process on the console gets the event: the game ends, and
      // the launcher goes on to give the demo files back.
      noteInterrupt();
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // Windows ends the process when this returns, or when its own time
      // runs out; until then the sequence goes on, without waiting for
      // what the game left running.
      noteInterrupt();
      if (gFinished != nullptr) WaitForSingleObject(gFinished, INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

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
  if (!SetConsoleCtrlHandler(shieldConsoleEvent, TRUE))
    report("install the console control handler");
}

namespace {

void lowerShield(bool keepHandler) {
  if (!keepHandler && !SetConsoleCtrlHandler(shieldConsoleEvent, FALSE))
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

InterruptWatch::InterruptWatch() {
  if (!gUp || InterlockedCompareExchange(&gWatching, 1, 0) != 0) return;
  watching_ = true;
  InterlockedExchange(&gInterrupted, 0);
}

InterruptWatch::~InterruptWatch() {
  if (watching_) InterlockedExchange(&gWatching, 0);
}

bool InterruptWatch::interrupted() const {
  return InterlockedCompareExchange(&gInterrupted, 0, 0) != 0;
}
