// The processes of a launch: every program that the launcher starts, and
// every program that those start in turn, belong to the launch until they
// end, so that none of them goes on writing in the game's folder after
// the clean-up, nor after the launcher is gone. One file per system.
#ifndef AMBERSHORE_PLATFORM_LAUNCH_JOB_H_
#define AMBERSHORE_PLATFORM_LAUNCH_JOB_H_

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

// Runs |launch|, the launch's whole work from its first step to its last,
// and gives what it gives. Linux: in a process of its own, a child of the
// launcher that starts with no child of its own and adopts what its
// programs leave behind (joinLauncherJob), so that what it waits for is the
// launch's alone, whatever children the launcher had (a script's "music &
// exec ambershore"); it ends with the launcher, and a SIGTERM, SIGHUP or
// Ctrl-C that comes to the launcher is passed on to it. When it is ended by a
// signal, the launcher ends by that signal too: this does not return. When
// it cannot be started, a line on standard error says so and it gives 1,
// with nothing done. When that process ends without telling how the launch
// ended (killed by a signal that the launcher did not pass on, or stopped
// and woken but ended all the same), it gives 1 and says how it ended in
// |*cutShort| (else left empty): the launch may have stopped anywhere, the
// game's files aside, and what its programs left running is no longer
// waited for. A launch's process that stops is woken. Windows: |launch|
// runs in the launcher itself, whose job object holds the launch's
// programs.
int runLaunch(const std::function<int()>& launch,
              std::string* cutShort = nullptr);

// Makes every process that this process starts from now on, and
// everything that it starts, one of the launch's. Linux: it becomes a child
// subreaper, so that a program orphaned by its parent becomes its child,
// not init's. Windows: the launcher joins a job object that ends every
// process in it when the launcher ends, however it ends, and makes the job
// of the programs inside it, which each program joins as it starts
// (launch_job_win32.h) and everything it starts is in. Done once, before
// the first program starts; a failure is said once on standard error, and
// programs then run as before.
void joinLauncherJob();

// Waits until no process of the launch is left but the launcher (Linux:
// until the launch's process has no child left, which the system says
// itself; a program that /proc does not show is waited for all the same,
// and a line says that some cannot be seen): called
// when the game has ended, before the clean-up. When that takes more than a
// moment it says so on |out|, once, with how many are left; a Ctrl-C (or
// the console's close) then ends them, and so does a termination signal
// that comes to the launcher, passed on to them (POSIX): first politely
// (SIGTERM or that signal; on Windows the console's own event, which every
// process on it has had), then, two seconds later, for good (SIGKILL;
// on Windows the programs' job ended as a whole). Gives true when none is left;
// false, after a line on |err|, when some could not be ended or waited for: the
// caller then leaves the game's files aside. Only inside a signal shield can a
// Ctrl-C end the wait (see signal_shield.h); a wait for programs that nothing
// ends lasts until they end.
bool waitForLaunchPrograms(std::ostream& out, std::ostream& err);

// Both systems' wait: the one line that says it is waiting for |left|
// programs (0: a number not known), and that Ctrl-C ends them, or, when
// they are being ended already (|endable| false), that they are.
void sayWaiting(std::size_t left, bool endable, std::ostream& out);

#endif  // AMBERSHORE_PLATFORM_LAUNCH_JOB_H_
