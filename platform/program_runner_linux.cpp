#include "platform/program_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/retry_interrupted.h"
#include "platform/launch_job.h"
#include "platform/program_lookup.h"
#include "platform/signal_shield.h"

extern char** environ;

namespace {

// Not an error number: the reason is already in the result.
constexpr int kAlreadyTold = -1;

// Tells the launcher, through |report|, why the program could not be
// started, and ends the child.
[[noreturn]] void failStart(int report, int error) {
  // Nothing is left to do when the report cannot be written: the
  // launcher then finds the program started and ended with status 127.
  retryInterrupted([&] { return write(report, &error, sizeof error); });
  _exit(127);
}

// The child's part of startProgram, between fork and exec; only calls that
// are safe there.
[[noreturn]] void becomeProgram(const char* path, char* const argv[],
                                const sigset_t& mask, pid_t launcher,
                                int report) {
  const int signalError = resetSignalsForProgram();
  if (signalError != 0) failStart(report, signalError);
  // The program ends with its launcher: a launcher killed half-way must not
  // leave it writing in the folder after the next launch has given the
  // game's files back.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) failStart(report, errno);
  // Had the launcher died before that, the signal would never come.
  if (getppid() != launcher) _exit(127);
  if (sigprocmask(SIG_SETMASK, &mask, nullptr) != 0) failStart(report, errno);
  execve(path, argv, environ);
  failStart(report, errno);
}

// Waits until the program |pid| has ended; from then on no signal is
// passed on to it. Gives 0 and its wait status, or an error number.
int waitForProgram(pid_t pid, int* status) {
  // The first wait leaves the ended program unreaped, so that its id cannot
  // go to another process while a signal may still be passed on to it.
  siginfo_t info;
  int error = 0;
  if (retryInterrupted([&] {
        return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
      }) != 0)
    error = errno;
  sigset_t previous;
  const bool held = holdTermination(&previous) == 0;
  passTerminationTo(0);
  if (held) releaseTermination(previous);
  const pid_t waited =
      retryInterrupted([&] { return waitpid(pid, status, 0); });
  if (waited < 0 && error == 0) error = errno;
  return error;
}

// Starts the program at |path| with the shield's rules (signal_shield.h)
// and, should the launcher die before the program ends, the program killed
// with it. Gives 0 and the program's id, or an error number: the program's
// own exec error, or ECANCELED when a termination signal had already come,
// so that nothing was started.
int startProgram(const char* path, char* const argv[], pid_t* pid) {
  // With the termination signals held until the program's id is known, one
  // that comes meanwhile is passed on as soon as they are let through.
  sigset_t previous;
  const int holding = holdTermination(&previous);
  if (holding != 0) return holding;
  if (requestedTermination() != 0) {
    releaseTermination(previous);
    return ECANCELED;
  }
  // The child writes its exec error here; a successful exec closes it.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    const int error = errno;
    releaseTermination(previous);
    return error;
  }
  const pid_t launcher = getpid();
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    becomeProgram(path, argv, previous, launcher, report[1]);
  }
  const int forkError = child < 0 ? errno : 0;
  close(report[1]);
  if (child > 0) {
    runForkHook();
    passTerminationTo(child);
  }
  releaseTermination(previous);
  if (child < 0) {
    close(report[0]);
    return forkError;
  }

  int childError = 0;
  const ssize_t got = retryInterrupted(
      [&] { return read(report[0], &childError, sizeof childError); });
  close(report[0]);
  if (got != static_cast<ssize_t>(sizeof childError)) {
    *pid = child;
    return 0;
  }
  // The program never ran: its child is gone already, or about to be.
  int status = 0;
  waitForProgram(child, &status);
  return childError;
}

// Whether the file at |path| begins with "MZ", as a Windows program does.
// Opened without blocking, should a FIFO have taken the program's place.
bool isWindowsProgram(const std::string& path) {
  const int fd = retryInterrupted([&] {
    return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  });
  if (fd < 0) return false;
  char head[2] = {0, 0};
  const ssize_t got =
      retryInterrupted([&] { return read(fd, head, sizeof head); });
  close(fd);
  return got == 2 && head[0] == 'M' && head[1] == 'Z';
}

// Starts a program that the kernel refused with ENOEXEC: a Windows program
// through wine, anything else with /bin/sh, as execvp() does for a script
// without a "#!" line. Gives what startProgram gives, or kAlreadyTold with
// |*why| when there is no wine.
int startUnrunnable(const std::string& path, const std::vector<char*>& argv,
                    pid_t* pid, std::string* why) {
  std::string runner;
  std::vector<char*> line;
  if (isWindowsProgram(path)) {
    runner = findOnPath(".", "wine");
    if (runner.empty()) {
      *why = "a Windows program, and wine is not on PATH";
      return kAlreadyTold;
    }
    line.push_back(const_cast<char*>("wine"));
  } else {
    runner = "/bin/sh";
    line.push_back(const_cast<char*>("/bin/sh"));
  }
  line.push_back(const_cast<char*>(path.c_str()));
  line.insert(line.end(), argv.begin() + 1, argv.end());
  return startProgram(runner.c_str(), line.data(), pid);
}

}  // namespace

// Starts the program under a signal shield (see signal_shield.h): the
// caller ignores SIGINT and SIGQUIT meanwhile, as system() does, and the
// program starts with them at their default, unless the caller already
// ignored them (a background job, say), which it then inherits, again as
// with system().
CommandResult runProgram(const std::vector<std::string>& words,
                         const char* /*text*/) {
  const std::string& word = words.front();
  const std::string path = findProgram(".", word);
  if (path.empty()) {
    // As a shell says it of a file that is there but not executable.
    if (onlyUnexecutableProgram(".", word))
      return notStarted(word,
                        std::string("cannot start: ") + std::strerror(EACCES));
    return notStarted(word, "program not found");
  }

  std::vector<std::string> arguments = words;
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(&argument[0]);
  argv.push_back(nullptr);
  joinLauncherJob();

  CommandResult result;
  const SignalShield shield;
  // Whatever the caller has buffered goes out before the program writes on
  // the same console.
  std::fflush(nullptr);
  pid_t pid = 0;
  std::string why;
  int error = startProgram(path.c_str(), argv.data(), &pid);
  if (error == ENOEXEC) error = startUnrunnable(path, argv, &pid, &why);

  if (error == 0) {
    int status = 0;
    error = waitForProgram(pid, &status);
    if (error != 0) {
      // It was started; what became of it is not known.
      result.programStatus = 1;
      result.problem = word + ": cannot wait: " + std::strerror(error);
    } else if (WIFEXITED(status)) {
      result.programStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      result.programStatus = 128 + WTERMSIG(status);
    } else {
      result.programStatus = 1;
    }
  } else if (error == ECANCELED) {
    result = notStarted(word, "not started: the launcher is asked to end");
  } else if (error == kAlreadyTold) {
    result = notStarted(word, why);
  } else {
    result =
        notStarted(word, std::string("cannot start: ") + std::strerror(error));
  }
  return result;
}
