// Keeps the launch from being ended half-way: once the game's demo files
// are moved aside, the sequence must reach the step that gives them back.
//
// While a SignalShield object lives, the shield is up:
//
// POSIX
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
//
// Windows
//   A console control handler takes Ctrl-C and Ctrl-Break, which then end
//   only the game, and holds the process on the console's close event until
//   the sequence has finished, as far as Windows waits for it.
//
// A failure to set up any part of this is said in one line on standard
// error, and the launch goes on. A shield made while another is up changes
// nothing, and its end ends nothing: the interpreter raises one around every
// program it starts, whether or not a launch holds one around the whole
// sequence.
#ifndef AMBERSHORE_PLATFORM_SIGNAL_SHIELD_H_
#define AMBERSHORE_PLATFORM_SIGNAL_SHIELD_H_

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

// A shield whose end is the end of the program: SIGINT, SIGQUIT and SIGPIPE
// stay ignored after it (POSIX), and Ctrl-C and Ctrl-Break stay taken
// (Windows),
// so that a burst of Ctrl-C that outlasts the sequence by a moment can
// never end the launcher after all. Only what remains of the program runs
// after it: a Ctrl-C at that point has nothing to stop.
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

#ifndef _WIN32
#include <signal.h>
#include <sys/types.h>

// The first termination signal (SIGTERM or SIGHUP) that has come since the
// shield went up, or 0. The shield ends the launcher by it at its end.
int requestedTermination();

// For the program runner, which starts programs inside a shield.

// Holds SIGTERM and SIGHUP back, keeping the mask before in |previous|;
// gives 0 or an error number.
int holdTermination(sigset_t* previous);
void releaseTermination(const sigset_t& previous);

// The program that a termination signal is passed on to from now on (0 for
// none); called with the termination signals held.
void passTerminationTo(pid_t program);

// In a program's child, between fork and exec: SIGINT, SIGQUIT and SIGPIPE
// at their default (unless the launcher's caller ignored them), and so
// SIGTERM and SIGHUP unless ignored. Gives 0 or an error number.
int resetSignalsForProgram();
#endif

#endif  // AMBERSHORE_PLATFORM_SIGNAL_SHIELD_H_
