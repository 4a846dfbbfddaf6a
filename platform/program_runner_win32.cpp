#include "platform/program_runner.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/program_lookup.h"
#include "platform/signal_shield.h"

namespace {

CommandResult notStarted(const std::string& word, const std::string& why) {
  CommandResult result;
  result.kind = CommandResult::kNotStarted;
  result.problem = word + ": " + why + "\n";
  return result;
}

// Puts the launcher in a job object that ends every process in it when its
// last handle closes. The launcher holds the only handle, not inheritable,
// so the job closes when the launcher ends, however it ends: then cmd.exe
// and the program it runs end too, and cannot go on writing in the folder
// after the next launch has given the game's files back. Every process
// that the launcher starts from now on is born in the job. Done once; a
// failure is said once on standard error, and programs then run outside a
// job as before.
void joinLauncherJob() {
  static bool tried = false;
  if (tried) return;
  tried = true;
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) {
    std::fprintf(stderr,
                 "ambershore: cannot make a job object: error %lu; a program "
                 "may outlive a killed launcher\n",
                 GetLastError());
    return;
  }
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits,
                               sizeof limits) ||
      !AssignProcessToJobObject(job, GetCurrentProcess())) {
    std::fprintf(stderr,
                 "ambershore: cannot join a job object: error %lu; a program "
                 "may outlive a killed launcher\n",
                 GetLastError());
    CloseHandle(job);
    return;
  }
  // Kept open to the end on purpose: the end of the launcher closes it.
}

}  // namespace

// cmd.exe runs the program's part of the line as written, under a signal
// shield (see signal_shield.h) that keeps Ctrl-C from ending the launcher.
// The program is looked up first, as cmd.exe looks it up, so that one that
// is not there is told by the launcher's own line, not by cmd.exe's.
CommandResult runProgram(const std::vector<std::string>& words,
                         std::size_t first, const char* text) {
  const std::string& word = words[first];
  if (findProgram(".", word).empty())
    return notStarted(word, "program not found");
  joinLauncherJob();

  CommandResult result;
  const SignalShield shield;
  // Whatever the caller has buffered goes out before the program writes on
  // the same console.
  std::fflush(nullptr);
  errno = 0;
  const int status = std::system(text);
  if (status == -1) {
    result = notStarted(word, std::string("cannot start: ") +
                                  std::strerror(errno != 0 ? errno : ENOEXEC));
  } else {
    result.programStatus = status;
  }
  return result;
}
