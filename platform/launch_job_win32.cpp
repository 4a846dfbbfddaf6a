#include "platform/launch_job.h"

#include <windows.h>

#include <iostream>
#include <vector>

#include "platform/signal_shield.h"

namespace {

// The launcher's job, once it has joined one.
HANDLE gJob = nullptr;

// How long the wait stays silent, how long the console's own event has
// before the programs are ended, and how long an ended one may take to go.
constexpr ULONGLONG kMomentMs = 1000;
constexpr ULONGLONG kGraceMs = 2000;
constexpr ULONGLONG kEndedMs = 5000;
constexpr DWORD kPollMs = 50;

// How many processes of the job are running besides the launcher, or -1
// when the job cannot say.
long othersInJob() {
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info = {};
  if (!QueryInformationJobObject(gJob, JobObjectBasicAccountingInformation,
                                 &info, sizeof info, nullptr))
    return -1;
  return static_cast<long>(info.ActiveProcesses) - 1;
}

// Ends every process of the job but the launcher. Not TerminateJobObject:
// the launcher is in the job too, and has the clean-up still to do.
// Gives 0, or the error that kept the job from listing its processes.
DWORD endOthersInJob() {
  // Room for a launch's worth of programs; more are ended on the next
  // round of the wait.
  std::vector<unsigned char> buffer(sizeof(JOBOBJECT_BASIC_PROCESS_ID_LIST) +
                                    255 * sizeof(ULONG_PTR));
  auto* list =
      reinterpret_cast<JOBOBJECT_BASIC_PROCESS_ID_LIST*>(buffer.data());
  if (!QueryInformationJobObject(gJob, JobObjectBasicProcessIdList, list,
                                 static_cast<DWORD>(buffer.size()), nullptr) &&
      GetLastError() != ERROR_MORE_DATA)
    return GetLastError();
  const DWORD self = GetCurrentProcessId();
  for (DWORD i = 0; i < list->NumberOfProcessIdsInList; ++i) {
    const DWORD id = static_cast<DWORD>(list->ProcessIdList[i]);
    if (id == self) continue;
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, id);
    // One that has ended meanwhile is no error.
    if (process == nullptr) continue;
    TerminateProcess(process, 1);
    CloseHandle(process);
  }
  return 0;
}

}  // namespace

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
    const long left = othersInJob();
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
      const DWORD error = endOthersInJob();
      if (error != 0) {
        out.flush();
        err << "ambershore: cannot end the programs that the game left "
               "running: error "
            << error << "\n";
        return false;
      }
      stage = kEnded;
      stageStart = now;
    } else if (stage == kEnded && now - stageStart >= kEndedMs) {
      out.flush();
      err << "ambershore: " << left << " program" << (left == 1 ? "" : "s")
          << " of the launch did not end\n";
      return false;
    }
    if (!told && now - start >= kMomentMs) {
      told = true;
      sayWaiting(static_cast<std::size_t>(left), stage == kWaiting, out);
    }
    Sleep(kPollMs);
  }
}
