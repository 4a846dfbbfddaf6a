#include "platform/program_runner.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/launch_job.h"
#include "platform/program_lookup.h"
#include "platform/signal_shield.h"

namespace {

// Not an error number: the reason is already in the result.
constexpr int kAlreadyTold = -1;

CommandResult notStarted(const std::string& word, const std::string& why) {
  CommandResult result;
  result.kind = CommandResult::kNotStarted;
  result.problem = word + ": " + why + "\n";
  return result;
}

// Whether the file at |path| begins with "MZ", as a Windows program does.
bool isWindowsProgram(const std::string& path) {
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  char head[2] = {0, 0};
  ssize_t got;
  do {
    got = read(fd, head, sizeof head);
  } while (got < 0 && errno == EINTR);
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
                         std::size_t first, const char* /*text*/) {
  const std::string& word = words[first];
  const std::string path = findProgram(".", word);
  if (path.empty()) {
    // As a shell says it of a file that is there but not executable.
    if (onlyUnexecutableProgram(".", word))
      return notStarted(word,
                        std::string("cannot start: ") + std::strerror(EACCES));
    return notStarted(word, "program not found");
  }

  std::vector<std::string> arguments(
      words.begin() + static_cast<std::ptrdiff_t>(first), words.end());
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
      result.problem = word + ": cannot wait: " + std::strerror(error) + "\n";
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
