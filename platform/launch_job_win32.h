// Windows: how a program joins the launch, for the program runner.
#ifndef AMBERSHORE_PLATFORM_LAUNCH_JOB_WIN32_H_
#define AMBERSHORE_PLATFORM_LAUNCH_JOB_WIN32_H_

#include <windows.h>

// Puts |process|, created suspended by the launcher (and so already in the
// launcher's job, once joinLauncherJob has made it), in the job of the
// launch's programs, which everything that it starts joins too, and which
// the wait ends as a whole. Gives 0, or the error; without that job (it
// could not be made, said once) 0, and the program runs in the launcher's
// job alone.
DWORD joinProgramsJob(HANDLE process);

#endif  // AMBERSHORE_PLATFORM_LAUNCH_JOB_WIN32_H_
