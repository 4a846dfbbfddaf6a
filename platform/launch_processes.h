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
  // Makes every process that this process starts from now on, and all
  // that those start, the launch's. What could not be done is in
  // problems(), and programs then run as before.
  LaunchProcesses();
  ~LaunchProcesses();
  LaunchProcesses(const LaunchProcesses&) = delete;
  LaunchProcesses& operator=(const LaunchProcesses&) = delete;

  // What went wrong in the making, one line each, for the caller to say.
  const std::vector<std::string>& problems() const { return problems_; }

  // Runs the program line "PROGRAM ARGS..." (split at blanks, nothing else
  // special) and waits for it to end. Gives kDone with the program's
  // status, or kNotStarted with the line that says why (so too after a
  // SIGTERM or SIGHUP inside a signal shield); kDone for a line of blanks
  // or a null line, which does nothing.
  CommandResult runCommandLine(const char* commandLine);

  // What the wait tells as it goes on, for its caller to say: once, after a
  // moment, how many programs are left (0: a number not known) and whether
  // a Ctrl-C ends them (false: they are being ended already); and each
  // problem that does not end the wait.
  struct WaitReport {
    std::function<void(std::size_t left, bool endable)> waiting;
    std::function<void(const std::string& problem)> problem;
  };

  // Waits, once the game has ended, until no process of the launch is left
  // but the launcher. A Ctrl-C inside a signal shield, the console's close
  // or a termination signal passed on ends them: politely, then for good
  // two seconds later. Gives true when none is left; false, with why in
  // |*err|, when some could not be ended or waited for (the caller then
  // leaves the game's files aside).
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

// Runs |launch|, the launch's whole work, with the launch's processes, and
// gives true with its status in |*status|; false, with why in |*err|, when
// it cannot be started (nothing is done) or waited for. Linux: it runs in a
// process of its own; when a signal ends that process, the launcher ends by
// it too (this does not return), and when it ends without telling how the
// launch ended, |*status| is 1 and |*cutShort| says how (else it is empty):
// the game's files may be left aside. Windows: it runs in the launcher.
bool runLaunch(const std::function<int(LaunchProcesses&)>& launch, int* status,
               std::string* cutShort, std::string* err);

#endif  // AMBERSHORE_PLATFORM_LAUNCH_PROCESSES_H_
