// The processes of a launch: every program that the launcher starts, and
// every program that those start in turn, belong to the launch until they
// end, so that none of them goes on writing in the game's folder after
// the clean-up, nor after the launcher is gone. One file per system. Each
// problem comes back to the caller as a line without its end; nothing here
// writes on a standard stream.
#ifndef AMBERSHORE_PLATFORM_LAUNCH_PROCESSES_H_
#define AMBERSHORE_PLATFORM_LAUNCH_PROCESSES_H_

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/command_interpreter.h"

class LaunchProcesses {
 public:
  // Makes every process that this process starts from now on, and
  // everything that it starts, one of the launch's. Linux: this process
  // becomes a child subreaper, so that a program orphaned by its parent
  // becomes its child, not init's. Windows: the launcher joins a job object
  // that ends every process in it when the launcher ends, however it ends,
  // and makes the job of the programs inside it, which each program joins
  // as it starts and everything it starts is in. What could not be done is
  // in problems(), and programs then run as before.
  LaunchProcesses();
  ~LaunchProcesses();
  LaunchProcesses(const LaunchProcesses&) = delete;
  LaunchProcesses& operator=(const LaunchProcesses&) = delete;

  // What went wrong in the making, one line each, for the caller to say.
  const std::vector<std::string>& problems() const { return problems_; }

  // Runs the program line "PROGRAM ARGS..." (split at blanks, nothing else
  // special) and waits for it to end, inside a signal shield
  // (signal_shield.h): after a SIGTERM or SIGHUP no program is started
  // (kNotStarted). Gives kDone with the program's status, or kNotStarted
  // with the line that says why. A line of blanks or a null line does
  // nothing and gives kDone.
  CommandResult runCommandLine(const char* commandLine);

  // What the wait tells as it goes on, for its caller to say: once, after a
  // moment, how many programs are left (0: a number not known) and whether
  // a Ctrl-C ends them (false: they are being ended already); and each
  // problem that does not end the wait.
  struct WaitReport {
    std::function<void(std::size_t left, bool endable)> waiting;
    std::function<void(const std::string& problem)> problem;
  };

  // Waits until no process of the launch is left but the launcher (Linux:
  // until this process has no child left, which the system says itself; a
  // program that /proc does not show is waited for all the same, and a
  // problem says that some cannot be seen): called when the game has ended,
  // before the clean-up. A Ctrl-C (or the console's close) then ends them,
  // and so does a termination signal that comes to the launcher, passed on
  // to them (POSIX): first politely (SIGTERM or that signal; on Windows the
  // console's own event, which every process on it has had), then, two
  // seconds later, for good (SIGKILL; on Windows the programs' job ended as
  // a whole). Gives true when none is left; false, with why in |*err|, when
  // some could not be ended or waited for: the caller then leaves the
  // game's files aside. Only inside a signal shield can a Ctrl-C end the
  // wait (see signal_shield.h); a wait for programs that nothing ends lasts
  // until they end.
  bool awaitPrograms(const WaitReport& report, std::string* err);

 private:
  friend bool runLaunch(const std::function<int(LaunchProcesses&)>& launch,
                        int* status, std::string* cutShort, std::string* err);

  std::vector<std::string> problems_;
#ifdef _WIN32
  // The launcher's job and the programs' job inside it (HANDLEs), or null.
  void* job_ = nullptr;
  void* programs_ = nullptr;
#endif
};

// Runs |launch|, the launch's whole work from its first step to its last,
// with the launch's processes, and gives true with its status in |*status|.
// Linux: in a process of its own, a child of the launcher that starts with
// no child of its own and adopts what its programs leave behind, so that
// what it waits for is the launch's alone, whatever children the launcher
// had (a script's "music & exec ambershore"); it ends with the launcher,
// and a SIGTERM, SIGHUP or Ctrl-C that comes to the launcher is passed on
// to it. When it is ended by a signal, the launcher ends by that signal
// too: this does not return. When it cannot be started or waited for,
// gives false with why in |*err|, nothing done in the first case. When
// that process ends without telling how the launch ended (killed by a
// signal that the launcher did not pass on, or stopped and woken but ended
// all the same), |*status| is 1 and |*cutShort| says how it ended (else it
// is left empty): the launch may have stopped anywhere, the game's files
// aside, and what its programs left running is no longer waited for. A
// launch's process that stops is woken. Windows: |launch| runs in the
// launcher itself, whose job object holds the launch's programs.
bool runLaunch(const std::function<int(LaunchProcesses&)>& launch, int* status,
               std::string* cutShort, std::string* err);

#endif  // AMBERSHORE_PLATFORM_LAUNCH_PROCESSES_H_
