#include "platform/launch_job.h"

#include <windows.h>

#include <iostream>

#include "platform/launch_job_win32.h"
#include "platform/signal_shield.h"

namespace {

// The launcher's job, once it has joined one, and the job of the launch's
// programs inside it: the launcher's ends everything with the launcher,
// the programs' ends them alone.
HANDLE gJob = nullptr;
HANDLE gPrograms = nullptr;

// How long the wait stays silent, how long the console's own event has
// before the programs are ended, and how long an ended one may take to go.
constexpr ULONGLONG kMomentMs = 1000;
constexpr ULONGLONG kGraceMs = 2000;
constexpr ULONGLONG kEndedMs = 5000;
constexpr DWORD kPollMs = 50;

// How many processes of |job| are running, or -1 when the job cannot say.
long processesIn(HANDLE job) {
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info = {};
  if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation,
                                 &info, sizeof info, nullptr))
    return -1;
  return static_cast<long>(info.ActiveProcesses);
}

// How many programs of the launch are running, or -1 when that cannot be
// told: the programs' job, else the launcher's but the launcher itself.
long programsLeft() {
  if (gPrograms != nullptr) return processesIn(gPrograms);
  const long all = processesIn(gJob);
  return all < 0 ? all : all - 1;
}

// Ends every process of the programs' job; false, after a line on |err|,
// when it cannot.
bool endPrograms(std::ostream& out, std::ostream& err) {
  if (gPrograms != nullptr && TerminateJobObject(gPrograms, 1)) return true;
  out.flush();
  err << "ambershore: cannot end the programs that the game left running: ";
  if (gPrograms == nullptr)
    err << "they have no job of their own\n";
  else
    err << "error " << GetLastError() << "\n";
  return false;
}

}  // namespace

// The launcher holds the only handle to its job, not inheritable, so the
// job closes when the launcher ends: then cmd.exe and the program it runs
// end too (JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE), and cannot go on writing in
// the folder after the next launch has given the game's files back. Each
// program is put, still suspended, in a second job, which the first holds
// (jobs nest, since Windows 8): everything that the programs start is in
// both, so the wait counts the programs' job and ends it with
// TerminateJobObject, however many processes it holds and whatever right
// a process denies on itself, and the launcher, which is not in it, goes
// on to the clean-up.
void joinLauncherJob() {
  static bool tried = false;
  if (tried) return;
  tried = true;
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) {
    const DWORD error = GetLastError();
    std::cerr << "ambershore: cannot make a job object: error " << error
              << "; a program may outlive a killed launcher\n";
    return;
  }
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits,
                               sizeof limits) ||
      !AssignProcessToJobObject(job, GetCurrentProcess())) {
    const DWORD error = GetLastError();
    std::cerr << "ambershore: cannot join a job object: error " << error
              << "; a program may outlive a killed launcher\n";
    CloseHandle(job);
    return;
  }
  // Kept open to the end on purpose: the end of the launcher closes it.
  gJob = job;
  gPrograms = CreateJobObjectW(nullptr, nullptr);
  if (gPrograms == nullptr) {
    const DWORD error = GetLastError();
    std::cerr << "ambershore: cannot make a job object for the launch's "
                 "programs: error "
              << error
              << "; a program that the game leaves running cannot be ended\n";
  }
}

DWORD joinProgramsJob(HANDLE process) {
  if (gPrograms == nullptr) return 0;
  return AssignProcessToJobObject(gPrograms, process) ? 0 : GetLastError();
}

bool waitForLaunchPrograms(std::ostream& out, std::ostream& err) {
  // Without a job, what the game left running cannot be found.
  if (gJob == nullptr) return true;
  const InterruptWatch watch;
  enum { kWaiting, kAskedToEnd, kEnded } stage = kWaiting;
  const ULONGLONG start = GetTickCount64();
  ULONGLONG stageStart = start;
  bool told = false;
  for (;;) {
    const long left = programsLeft();
    if (left < 0) {
      const DWORD error = GetLastError();
      out.flush();
      err << "ambershore: cannot count the launch's programs: error " << error
          << "\n";
      return false;
    }
    if (left == 0) return true;
    const ULONGLONG now = GetTickCount64();
    // Every process on the console has had the Ctrl-C or the close event
    // itself: that is the polite request. What is left after the grace
    // has not heeded it.
    if (stage == kWaiting && watch.interrupted()) {
      stage = kAskedToEnd;
      stageStart = now;
    } else if (stage == kAskedToEnd && now - stageStart >= kGraceMs) {
      stage = kEnded;
      stageStart = now;
    } else if (stage == kEnded && now - stageStart >= kEndedMs) {
      out.flush();
      err << "ambershore: " << left << " program" << (left == 1 ? "" : "s")
          << " of the launch did not end\n";
      return false;
    }
    // Again on each round: a program that one of them started meanwhile
    // is in the job too.
    if (stage == kEnded && !endPrograms(out, err)) return false;
    if (!told && now - start >= kMomentMs) {
      told = true;
      sayWaiting(static_cast<std::size_t>(left), stage == kWaiting, out);
    }
    Sleep(kPollMs);
  }
}
