#include "platform/signal_shield.h"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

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
    {SIGCHLD, "SIGCHLD", {}, false},
};

int gDepth = 0;
bool gCallerIgnoredInterrupt = false;
bool gCallerIgnoredQuit = false;

// Written by the handler: the first termination signal, and the program
// that it is passed on to (0 while none runs).
volatile sig_atomic_t gRequested = 0;
volatile sig_atomic_t gProgram = 0;

void passOn(int signal) {
  const int savedErrno = errno;
  if (gRequested == 0) gRequested = signal;
  const pid_t program = gProgram;
  if (program > 0) kill(program, signal);
  errno = savedErrno;
}

void reportSignal(const char* name, int error) {
  std::fprintf(stderr, "ambershore: cannot change the handling of %s: %s\n",
               name, std::strerror(error));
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

// Holds SIGTERM and SIGHUP back, keeping the mask before in |previous|.
// Gives 0 or an error number.
int holdTermination(sigset_t* previous) {
  const sigset_t held = terminationSignals();
  return sigprocmask(SIG_BLOCK, &held, previous) == 0 ? 0 : errno;
}

void releaseTermination(const sigset_t& previous) {
  if (sigprocmask(SIG_SETMASK, &previous, nullptr) != 0)
    std::fprintf(stderr,
                 "ambershore: cannot let SIGTERM and SIGHUP through: %s\n",
                 std::strerror(errno));
}

// Ends the process by |signal| at its default action.
[[noreturn]] void endBy(int signal) {
  std::fflush(nullptr);
  const struct sigaction standard = actionFor(SIG_DFL, 0);
  if (sigaction(signal, &standard, nullptr) != 0)
    std::fprintf(stderr, "ambershore: cannot restore signal %d: %s\n", signal,
                 std::strerror(errno));
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  if (sigprocmask(SIG_UNBLOCK, &only, nullptr) != 0)
    std::fprintf(stderr, "ambershore: cannot let signal %d through: %s\n",
                 signal, std::strerror(errno));
  raise(signal);
  // Both signals end a process by default; should this one not have, the
  // status is the one that a shell gives for it.
  std::_Exit(128 + signal);
}

}  // namespace

void beginSignalShield() {
  if (gDepth++ > 0) return;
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
}

namespace {

void lowerShield(bool keepInterruptsIgnored) {
  if (gDepth == 0 || --gDepth > 0) return;
  for (Saved& saved : gSaved) {
    if (!saved.changed) continue;
    const bool interrupt = saved.signal == SIGINT || saved.signal == SIGQUIT;
    if (!(keepInterruptsIgnored && interrupt) &&
        sigaction(saved.signal, &saved.action, nullptr) != 0)
      reportSignal(saved.name, errno);
    saved.changed = false;
  }
  const int signal = gRequested;
  if (signal != 0) endBy(signal);
}

}  // namespace

void endSignalShield() { lowerShield(false); }

void endSignalShieldAtExit() { lowerShield(true); }

int startProgram(const char* path, char* const argv[], pid_t* pid) {
  // With the termination signals held until the program's id is known, one
  // that comes meanwhile is passed on as soon as they are let through.
  sigset_t previous;
  const int holding = holdTermination(&previous);
  if (holding != 0) return holding;
  if (gRequested != 0) {
    releaseTermination(previous);
    return ECANCELED;
  }
  posix_spawnattr_t attributes;
  int error = posix_spawnattr_init(&attributes);
  if (error == 0) {
    sigset_t defaults;
    sigemptyset(&defaults);
    if (!gCallerIgnoredInterrupt) sigaddset(&defaults, SIGINT);
    if (!gCallerIgnoredQuit) sigaddset(&defaults, SIGQUIT);
    error = posix_spawnattr_setsigdefault(&attributes, &defaults);
    if (error == 0) error = posix_spawnattr_setsigmask(&attributes, &previous);
    if (error == 0) {
      error = posix_spawnattr_setflags(
          &attributes,
          static_cast<short>(POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));
    }
    if (error == 0)
      error = posix_spawn(pid, path, nullptr, &attributes, argv, environ);
    if (error == 0) gProgram = *pid;
    const int destroyed = posix_spawnattr_destroy(&attributes);
    if (destroyed != 0)
      std::fprintf(stderr, "ambershore: cannot release spawn attributes: %s\n",
                   std::strerror(destroyed));
  }
  releaseTermination(previous);
  return error;
}

int waitForProgram(pid_t pid, int* status) {
  // The first wait leaves the ended program unreaped, so that its id cannot
  // go to another process while a signal may still be passed on to it.
  siginfo_t info;
  int error = 0;
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0) {
    if (errno != EINTR) {
      error = errno;
      break;
    }
  }
  sigset_t previous;
  const bool held = holdTermination(&previous) == 0;
  gProgram = 0;
  if (held) releaseTermination(previous);
  pid_t waited;
  do {
    waited = waitpid(pid, status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited < 0 && error == 0) error = errno;
  return error;
}
