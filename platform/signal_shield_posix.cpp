#include "platform/signal_shield.h"

// While the shield is up:
//   SIGINT and SIGQUIT are ignored by the launcher; the programs that it
//   starts get them at their default action (unless the launcher's own
//   caller had them ignored, as for a background job), so Ctrl-C ends the
//   game and not the launcher.
//   SIGTERM and SIGHUP are passed on to the program running at that moment.
//   No program is started after one has come, but the built-in steps still
//   run, and the shield's end then ends the launcher by that same signal, so
//   that its parent sees how it ended. A termination signal that the caller
//   had ignored (nohup) stays ignored.
//   SIGCHLD is at its default action, so that a program's end can be waited
//   for even when the launcher's caller ignored it.
//   SIGPIPE is ignored, so that a write to a pipe whose reader has gone
//   (the end of "ambershore | tee log" after a Ctrl-C) fails instead of
//   ending the launcher; the programs get it at its default (unless the
//   caller had it ignored).

#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// The handling that the shield changes, as it was before the outermost
// shield went up.
struct Saved {
  int signal;
  const char* name;
  struct sigaction action;
  bool changed;
};

// The first two are the interrupts, in this order.
Saved gSaved[] = {
    {SIGINT, "SIGINT", {}, false},   {SIGQUIT, "SIGQUIT", {}, false},
    {SIGTERM, "SIGTERM", {}, false}, {SIGHUP, "SIGHUP", {}, false},
    {SIGCHLD, "SIGCHLD", {}, false}, {SIGPIPE, "SIGPIPE", {}, false},
};

// Whether a shield is up: one made meanwhile changes nothing.
bool gUp = false;
bool gCallerIgnoredInterrupt = false;
bool gCallerIgnoredQuit = false;
bool gCallerIgnoredBrokenPipe = false;

// Written by the handler: the first termination signal, and the program
// that it is passed on to (0 while none runs).
volatile sig_atomic_t gRequested = 0;
volatile sig_atomic_t gProgram = 0;
// Written by the interrupt watch's handler: a Ctrl-C has come.
volatile sig_atomic_t gInterrupted = 0;
// Whether an interrupt watch has the interrupts.
bool gWatching = false;

void passOn(int signal) {
  const int savedErrno = errno;
  if (gRequested == 0) gRequested = signal;
  const pid_t program = gProgram;
  if (program > 0) {
    kill(program, signal);
    // A stopped program would hold the signal unhandled, and the launcher
    // would wait for it for good.
    kill(program, SIGCONT);
  }
  errno = savedErrno;
}

// Where the shield's problems go (null: nowhere).
void (*gTell)(const std::string& problem) = nullptr;

void tell(const std::string& problem) {
  if (gTell != nullptr) gTell(problem);
}

void reportSignal(const char* name, int error) {
  tell(std::string("ambershore: cannot change the handling of ") + name + ": " +
       std::strerror(error));
}

bool isIgnored(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

struct sigaction actionFor(void (*handler)(int), int flags) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  return action;
}

// Sets |action| for |saved|'s signal, keeping the earlier one in |saved|.
void change(Saved& saved, const struct sigaction& action) {
  if (sigaction(saved.signal, &action, &saved.action) != 0) {
    reportSignal(saved.name, errno);
    return;
  }
  saved.changed = true;
}

sigset_t terminationSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

void tellShieldProblemsTo(void (*tellProblem)(const std::string& problem)) {
  gTell = tellProblem;
}

[[noreturn]] void endBySignal(int signal) {
  std::fflush(nullptr);
  const struct sigaction standard = actionFor(SIG_DFL, 0);
  // SIGKILL's action is always its default.
  if (signal != SIGKILL && sigaction(signal, &standard, nullptr) != 0)
    tell("ambershore: cannot restore signal " + std::to_string(signal) + ": " +
         std::strerror(errno));
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  if (sigprocmask(SIG_UNBLOCK, &only, nullptr) != 0)
    tell("ambershore: cannot let signal " + std::to_string(signal) +
         " through: " + std::strerror(errno));
  raise(signal);
  // Both signals end a process by default; should this one not have, the
  // status is the one that a shell gives for it.
  std::_Exit(128 + signal);
}

SignalShield::SignalShield(AtEnd atEnd) : atEnd_(atEnd) {
  if (gUp) return;
  gUp = true;
  raised_ = true;
  gRequested = 0;
  gProgram = 0;
  const struct sigaction ignore = actionFor(SIG_IGN, 0);
  // The handler runs with both termination signals held, so that it is
  // never interrupted by the other one.
  struct sigaction terminate = actionFor(passOn, SA_RESTART);
  terminate.sa_mask = terminationSignals();
  const struct sigaction standard = actionFor(SIG_DFL, 0);
  for (Saved& saved : gSaved) {
    saved.changed = false;
    switch (saved.signal) {
      case SIGINT:
      case SIGQUIT:
      // A write to a pipe whose reader has gone must fail, not end the
      // launcher half-way; its error is the write's own.
      case SIGPIPE:
        change(saved, ignore);
        break;
      case SIGCHLD:
        change(saved, standard);
        break;
      default: {
        // A termination signal that the caller ignored (nohup) stays so.
        struct sigaction current;
        if (sigaction(saved.signal, nullptr, &current) != 0) {
          reportSignal(saved.name, errno);
        } else if (!isIgnored(current)) {
          change(saved, terminate);
        }
        break;
      }
    }
  }
  // What the caller had, when it could be read; a program inherits an
  // ignored interrupt as it would have inherited it from the caller.
  gCallerIgnoredInterrupt = gSaved[0].changed && isIgnored(gSaved[0].action);
  gCallerIgnoredQuit = gSaved[1].changed && isIgnored(gSaved[1].action);
  gCallerIgnoredBrokenPipe = gSaved[5].changed && isIgnored(gSaved[5].action);
}

SignalShield::~SignalShield() {
  if (!raised_) return;
  gUp = false;
  const bool keepInterruptsIgnored = atEnd_ == AtEnd::kKeepInterruptsIgnored;
  for (Saved& saved : gSaved) {
    if (!saved.changed) continue;
    // The last writes, at the program's end, may meet a broken pipe too.
    const bool keptIgnored = saved.signal == SIGINT ||
                             saved.signal == SIGQUIT || saved.signal == SIGPIPE;
    if (!(keepInterruptsIgnored && keptIgnored) &&
        sigaction(saved.signal, &saved.action, nullptr) != 0)
      reportSignal(saved.name, errno);
    saved.changed = false;
  }
  const int signal = gRequested;
  if (signal != 0) endBySignal(signal);
}

bool holdTermination(sigset_t* previous, std::string* err) {
  const sigset_t held = terminationSignals();
  if (sigprocmask(SIG_BLOCK, &held, previous) == 0) return true;
  *err = std::strerror(errno);
  return false;
}

void releaseTermination(const sigset_t& previous) {
  if (sigprocmask(SIG_SETMASK, &previous, nullptr) != 0)
    tell(std::string("ambershore: cannot let SIGTERM and SIGHUP through: ") +
         std::strerror(errno));
}

void passTerminationTo(pid_t program) { gProgram = program; }

namespace {
void (*gForkHook)() = nullptr;
}  // namespace

void setForkHookForTests(void (*hook)()) { gForkHook = hook; }

void runForkHook() {
  if (gForkHook != nullptr) gForkHook();
}

bool resetSignalsForProgram(int* error) {
  const struct sigaction standard = actionFor(SIG_DFL, 0);
  // The launcher ignores the interrupts meanwhile; the program must not,
  // unless the launcher's own caller did.
  if ((!gCallerIgnoredInterrupt &&
       sigaction(SIGINT, &standard, nullptr) != 0) ||
      (!gCallerIgnoredQuit && sigaction(SIGQUIT, &standard, nullptr) != 0) ||
      (!gCallerIgnoredBrokenPipe &&
       sigaction(SIGPIPE, &standard, nullptr) != 0)) {
    *error = errno;
    return false;
  }
  // The launcher's handler passes termination on; held back until the exec,
  // a termination signal must reach the program itself.
  for (int signal : {SIGTERM, SIGHUP}) {
    struct sigaction current;
    if (sigaction(signal, nullptr, &current) != 0 ||
        (!isIgnored(current) && sigaction(signal, &standard, nullptr) != 0)) {
      *error = errno;
      return false;
    }
  }
  return true;
}

namespace {

void noteInterrupt(int /*signal*/) {
  const int savedErrno = errno;
  gInterrupted = 1;
  // One is enough: a burst of them would only keep the wait from its work.
  // The watch's end ignores them again in any case.
  const struct sigaction ignore = actionFor(SIG_IGN, 0);
  sigaction(SIGINT, &ignore, nullptr);
  sigaction(SIGQUIT, &ignore, nullptr);
  errno = savedErrno;
}

// Sets the handling of both interrupts, unless the launcher's caller had
// them ignored: a background job's launcher is not the one Ctrl-C is for.
void setInterrupts(void (*handler)(int)) {
  const struct sigaction action = actionFor(handler, SA_RESTART);
  if (!gCallerIgnoredInterrupt && sigaction(SIGINT, &action, nullptr) != 0)
    reportSignal("SIGINT", errno);
  if (!gCallerIgnoredQuit && sigaction(SIGQUIT, &action, nullptr) != 0)
    reportSignal("SIGQUIT", errno);
}

// The process that the interrupts are passed on to, or 0.
volatile sig_atomic_t gInterruptsTo = 0;

void passInterrupt(int signal) {
  const int savedErrno = errno;
  const pid_t to = gInterruptsTo;
  if (to > 0) kill(to, signal);
  errno = savedErrno;
}

}  // namespace

void passInterruptsTo(pid_t launch) {
  if (!gUp) return;
  gInterruptsTo = launch;
  setInterrupts(launch > 0 ? passInterrupt : SIG_IGN);
}

InterruptWatch::InterruptWatch() {
  if (!gUp || gWatching) return;
  gWatching = true;
  watching_ = true;
  gInterrupted = 0;
  setInterrupts(noteInterrupt);
}

InterruptWatch::~InterruptWatch() {
  if (!watching_) return;
  gWatching = false;
  setInterrupts(SIG_IGN);
}

bool InterruptWatch::interrupted() const { return gInterrupted != 0; }

int requestedTermination() { return gRequested; }
