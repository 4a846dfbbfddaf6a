// Keeps the launch from being ended half-way: once the game's demo files
// are moved aside, the sequence must reach the step that gives them back.
// While a shield is up, Ctrl-C ends the program that runs and not the
// launcher; SIGTERM and SIGHUP (POSIX) are passed on to that program and
// start no more programs (the shield's end then ends the launcher by that
// signal); on Windows the console's close waits for the sequence's end.
// A shield made inside another changes nothing. A failure to set up or to
// put back a part of it goes to the function that tellShieldProblemsTo
// names, and the launch goes on.
#ifndef AMBERSHORE_PLATFORM_SIGNAL_SHIELD_H_
#define AMBERSHORE_PLATFORM_SIGNAL_SHIELD_H_

#include <string>

// From now on each problem of the shield, a line without its end, goes to
// |tell| as it comes (null: nowhere), for the launcher to write.
void tellShieldProblemsTo(void (*tell)(const std::string& problem));

class SignalShield {
 public:
  // Raises the shield, unless one is up already.
  SignalShield() : SignalShield(AtEnd::kRestoreInterrupts) {}
  // Lowers it and puts the earlier handling back. On POSIX, when a shield
  // that was raised comes down after a SIGTERM or SIGHUP, this flushes the
  // standard streams and ends the process by that signal: it does not
  // return.
  ~SignalShield();
  SignalShield(const SignalShield&) = delete;
  SignalShield& operator=(const SignalShield&) = delete;

 protected:
  enum class AtEnd { kRestoreInterrupts, kKeepInterruptsIgnored };
  explicit SignalShield(AtEnd atEnd);

 private:
  AtEnd atEnd_;
  bool raised_ = false;  // false for a shield made inside another
};

// A shield whose end is the end of the program: the interrupts stay
// ignored after it, so that a burst of Ctrl-C that outlasts the sequence by
// a moment can never end the launcher after all.
class SignalShieldToProgramEnd : public SignalShield {
 public:
  SignalShieldToProgramEnd() : SignalShield(AtEnd::kKeepInterruptsIgnored) {}
};

// For the wait after the game, when no program of the launcher's own runs
// and a Ctrl-C is the player's way to end what the game left running:
// while an InterruptWatch lives inside a raised shield, a Ctrl-C is noted
// instead of only being ignored (POSIX: SIGINT or SIGQUIT, unless the
// launcher's caller had them ignored; Windows: Ctrl-C, Ctrl-Break and the
// console's close, logoff and shutdown events). Outside a shield, or
// inside another watch, it notes nothing.
class InterruptWatch {
 public:
  InterruptWatch();
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;
  // Whether a Ctrl-C has come since the watch began.
  bool interrupted() const;

 private:
  bool watching_ = false;
};

#ifdef _WIN32
// The console control handler that a raised shield installs (a Windows
// HandlerRoutine: BOOL WINAPI (DWORD)). Windows calls it on a thread of its
// own; a close, log-off or shut-down event returns only once the sequence
// has ended.
int __stdcall shieldConsoleEvent(unsigned long event);
#else
#include <signal.h>
#include <sys/types.h>

// The first termination signal (SIGTERM or SIGHUP) that has come since the
// shield went up, or 0.
int requestedTermination();

// For the launch's processes, which start programs inside a shield.

// Holds SIGTERM and SIGHUP back, keeping the mask before in |previous|;
// false, with why in |*err|, when it cannot.
bool holdTermination(sigset_t* previous, std::string* err);
void releaseTermination(const sigset_t& previous);

// The program that a termination signal is passed on to from now on (0 for
// none), with SIGCONT after it, so that a stopped program acts on it too;
// called with the termination signals held.
void passTerminationTo(pid_t program);

// For the launcher while the launch runs in a process of its own: a Ctrl-C
// (SIGINT or SIGQUIT) that comes to the launcher alone is passed on to
// |launch|, which takes it as the launcher would (0: ignored again, as the
// shield has it). Unless the launcher's caller had them ignored.
void passInterruptsTo(pid_t launch);

// Flushes the standard streams and ends the process by |signal| at its
// default action, as the shield's end does after a termination signal.
[[noreturn]] void endBySignal(int signal);

// For tests: |hook| runs in the launcher right after each fork of a
// program, while the termination signals are still held (null: none), so
// that a test can send one at that moment.
void setForkHookForTests(void (*hook)());
void runForkHook();

// In a program's child, between fork and exec: SIGINT, SIGQUIT and SIGPIPE
// at their default (unless the launcher's caller ignored them), and so
// SIGTERM and SIGHUP unless ignored. False, with the error number in
// |*error|, when it cannot.
bool resetSignalsForProgram(int* error);
#endif

#endif  // AMBERSHORE_PLATFORM_SIGNAL_SHIELD_H_
