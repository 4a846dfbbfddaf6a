#include "platform/launch_job.h"

#include <windows.h>

#include <cstdio>

// The launcher holds the only handle to the job, not inheritable, so the
// job closes when the launcher ends: then cmd.exe and the program it runs
// end too (JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE), and cannot go on writing in
// the folder after the next launch has given the game's files back.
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
