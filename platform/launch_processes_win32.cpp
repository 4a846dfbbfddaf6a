#include "platform/launch_processes.h"

#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/command_words.h"
#include "platform/folder.h"
#include "platform/program_lookup.h"
#include "platform/signal_shield.h"
#include "platform/text_encoding_win32.h"

namespace {

// The result of a program that |program| names and that did not start.
CommandResult notStarted(const std::string& program, const std::string& why) {
  return CommandResult{CommandResult::kNotStarted, 0, program + ": " + why};
}

// The system's texts for these name the file as "%1", which is not filled
// in here.
std::string whyNotStarted(DWORD error) {
  switch (error) {
    case ERROR_BAD_EXE_FORMAT:
      return "not a Windows program";
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
      return "a program for another kind of processor";
    default:
      return describeSystemError(static_cast<SystemError>(error));
  }
}

// Whether the program at |path| is a batch file, which only cmd.exe runs.
bool isBatchFile(const std::wstring& path) {
  const std::size_t dot = path.find_last_of(L'.');
  if (dot == std::wstring::npos) return false;
  const wchar_t* extension = path.c_str() + dot;
  return _wcsicmp(extension, L".bat") == 0 || _wcsicmp(extension, L".cmd") == 0;
}

// The first character of |text| that cmd.exe acts on even between double
// quotes, or in a way no quoting undoes for a batch file's arguments; 0 for
// none. Delayed expansion is off (/v:off), so '!' is inert.
wchar_t firstCmdExeCharacter(const std::wstring& text) {
  const std::size_t at = text.find_first_of(L"&|<>^%");
  return at == std::wstring::npos ? L'\0' : text[at];
}

std::wstring systemFolderFile(const wchar_t* name, DWORD* error) {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    *error = length == 0 ? GetLastError() : ERROR_BUFFER_OVERFLOW;
    return std::wstring();
  }
  return std::wstring(folder, length) + L'\\' + name;
}

// An inheritable copy of the standard handle |which|, for the program to
// get as its own; the handle itself where there is none, or it cannot be
// copied (the program then has the same as before: no such handle).
HANDLE inheritableStandardHandle(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return handle;
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy,
                       0, TRUE, DUPLICATE_SAME_ACCESS))
    return handle;
  return copy;
}

// The copies that inheritableStandardHandle made, closed when the program
// has been started.
class StandardHandles {
 public:
  StandardHandles()
      : handles_{inheritableStandardHandle(STD_INPUT_HANDLE),
                 inheritableStandardHandle(STD_OUTPUT_HANDLE),
                 inheritableStandardHandle(STD_ERROR_HANDLE)} {}
  StandardHandles(const StandardHandles&) = delete;
  StandardHandles& operator=(const StandardHandles&) = delete;
  ~StandardHandles() {
    const DWORD which[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE,
                            STD_ERROR_HANDLE};
    for (int i = 0; i < 3; ++i) {
      if (handles_[i] != nullptr && handles_[i] != INVALID_HANDLE_VALUE &&
          handles_[i] != GetStdHandle(which[i]))
        CloseHandle(handles_[i]);
    }
  }
  void fill(STARTUPINFOW* startup) const {
    startup->dwFlags |= STARTF_USESTDHANDLES;
    startup->hStdInput = handles_[0];
    startup->hStdOutput = handles_[1];
    startup->hStdError = handles_[2];
  }

 private:
  HANDLE handles_[3];
};

// Whether the current directory is a UNC path, where cmd.exe refuses to
// work and goes to the Windows folder instead.
bool inNetworkFolder() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return false;
  std::wstring path(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, &path[0]);
  if (length == 0 || length >= size) return false;
  return path.compare(0, 2, L"\\\\") == 0;
}

// What is started for the program at |path|: its file and the command
// line that its C runtime splits into arguments.
struct Start {
  std::wstring application;
  std::wstring commandLine;
  std::string refusal;  // why it is not started, or empty
};

// A program file is started itself with the line as written, so that no
// interpreter reads the line first. A batch file can only run through
// cmd.exe, which would act on some characters however they are quoted: a
// line that holds one is refused.
Start planStart(const std::string& path, const std::string& word,
                const char* text) {
  Start start;
  std::wstring widePath;
  std::wstring wideLine;
  DWORD error = 0;
  if (!toWide(path, &widePath, &error) || !toWide(text, &wideLine, &error)) {
    start.refusal =
        "cannot start: " + describeSystemError(static_cast<SystemError>(error));
    return start;
  }
  if (!isBatchFile(widePath)) {
    // Windows itself would say only that a file is missing: the helper
    // that such programs need is not there.
    DWORD kind = 0;
    if (GetBinaryTypeW(widePath.c_str(), &kind) &&
        (kind == SCS_DOS_BINARY || kind == SCS_WOW_BINARY ||
         kind == SCS_OS216_BINARY || kind == SCS_PIF_BINARY)) {
      start.refusal =
          "cannot start: a 16-bit program (DOS or early Windows), which "
          "64-bit Windows does not run";
      return start;
    }
    start.application = widePath;
    start.commandLine = wideLine;
    return start;
  }
  // The line begins with the program's word; the path found stands for it.
  std::wstring arguments;
  if (!toWide(text + word.size(), &arguments, &error)) {
    start.refusal =
        "cannot start: " + describeSystemError(static_cast<SystemError>(error));
    return start;
  }
  const wchar_t character = firstCmdExeCharacter(widePath + arguments);
  if (character != L'\0') {
    start.refusal = std::string(
                        "not started: a batch file runs through "
                        "cmd.exe, which would act on the '") +
                    static_cast<char>(character) + "' in its line";
    return start;
  }
  if (inNetworkFolder()) {
    start.refusal =
        "not started: a batch file runs through cmd.exe, which does not run "
        "in a folder on a network share (\\\\server\\...) but in the "
        "Windows folder";
    return start;
  }
  start.application = systemFolderFile(L"cmd.exe", &error);
  if (start.application.empty()) {
    start.refusal =
        "cannot start: " + describeSystemError(static_cast<SystemError>(error));
    return start;
  }
  // /d: no AutoRun command first; /v:off: no '!' expansion; /s /c: the
  // outer quotes go and the rest runs as it stands.
  start.commandLine =
      L"cmd.exe /d /v:off /s /c \"\"" + widePath + L"\"" + arguments + L"\"";
  return start;
}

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
long programsLeft(HANDLE job, HANDLE programs) {
  if (programs != nullptr) return processesIn(programs);
  const long all = processesIn(job);
  return all < 0 ? all : all - 1;
}

// Ends every process of the programs' job; false, with why in |*err|, when
// it cannot.
bool endPrograms(HANDLE programs, std::string* err) {
  if (programs != nullptr && TerminateJobObject(programs, 1)) return true;
  const DWORD error = GetLastError();
  *err = "ambershore: cannot end the programs that the game left running: ";
  if (programs == nullptr)
    *err += "they have no job of their own";
  else
    *err += "error " + std::to_string(error);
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
LaunchProcesses::LaunchProcesses() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) {
    const DWORD error = GetLastError();
    problems_.push_back("ambershore: cannot make a job object: error " +
                        std::to_string(error) +
                        "; a program may outlive a killed launcher");
    return;
  }
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits,
                               sizeof limits) ||
      !AssignProcessToJobObject(job, GetCurrentProcess())) {
    const DWORD error = GetLastError();
    problems_.push_back("ambershore: cannot join a job object: error " +
                        std::to_string(error) +
                        "; a program may outlive a killed launcher");
    CloseHandle(job);
    return;
  }
  job_ = job;
  programs_ = CreateJobObjectW(nullptr, nullptr);
  if (programs_ == nullptr) {
    const DWORD error = GetLastError();
    problems_.push_back(
        "ambershore: cannot make a job object for the launch's programs: "
        "error " +
        std::to_string(error) +
        "; a program that the game leaves running cannot be ended");
  }
}

// The launcher's job is never closed: its close would end the launcher,
// which is in it; the end of the launcher closes it.
LaunchProcesses::~LaunchProcesses() {
  if (programs_ != nullptr) CloseHandle(programs_);
}

// The program is looked up by the launcher's own rule (program_lookup.h)
// and started by the path found, so that what runs is what the look-up and
// the checker name; under a signal shield (see signal_shield.h) that keeps
// Ctrl-C from ending the launcher.
CommandResult LaunchProcesses::runCommandLine(const char* commandLine) {
  const std::vector<std::string> words = splitWords(commandLine);
  if (words.empty()) return CommandResult();
  // The program's C runtime splits the line as written, from the program's
  // name to the line's end.
  const char* const text = skipWords(commandLine, 0);
  const std::string& word = words.front();
  const std::string path = findProgram(".", word);
  if (path.empty()) return notStarted(word, "program not found");
  Start start = planStart(path, word, text);
  if (!start.refusal.empty()) return notStarted(word, start.refusal);

  const SignalShield shield;
  // Whatever the caller has buffered goes out before the program writes on
  // the same console.
  std::fflush(nullptr);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  const StandardHandles handles;
  handles.fill(&startup);
  PROCESS_INFORMATION process = {};
  // Suspended until it is in the programs' job, which everything that it
  // starts joins too, so that nothing can be born outside it. Without that
  // job the program runs in the launcher's alone.
  if (!CreateProcessW(start.application.c_str(), &start.commandLine[0], nullptr,
                      nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr,
                      &startup, &process))
    return notStarted(word, "cannot start: " + whyNotStarted(GetLastError()));
  DWORD joinError = 0;
  if (programs_ != nullptr &&
      !AssignProcessToJobObject(programs_, process.hProcess))
    joinError = GetLastError();
  std::string refusal;
  if (joinError != 0)
    refusal = "cannot put it in the launch's job: " + whyNotStarted(joinError);
  else if (ResumeThread(process.hThread) == static_cast<DWORD>(-1))
    refusal = whyNotStarted(GetLastError());
  CloseHandle(process.hThread);
  if (!refusal.empty()) {
    TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    return notStarted(word, "cannot start: " + refusal);
  }
  CommandResult result;
  DWORD status = 0;
  if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.hProcess, &status)) {
    const DWORD error = GetLastError();
    CloseHandle(process.hProcess);
    result.kind = CommandResult::kFailed;
    result.problem = word + ": cannot wait for the program: " +
                     describeSystemError(static_cast<SystemError>(error));
    return result;
  }
  CloseHandle(process.hProcess);
  result.programStatus = static_cast<int>(status);
  return result;
}

// The polite end is the console's own event, which every process on the
// console has had; the last is TerminateJobObject on the programs' job, which
// ends it as a whole.
bool LaunchProcesses::awaitPrograms(const WaitReport& report,
                                    std::string* err) {
  // Without a job, what the game left running cannot be found.
  if (job_ == nullptr) return true;
  const InterruptWatch watch;
  enum { kWaiting, kAskedToEnd, kEnded } stage = kWaiting;
  const ULONGLONG start = GetTickCount64();
  ULONGLONG stageStart = start;
  bool told = false;
  for (;;) {
    const long left = programsLeft(job_, programs_);
    if (left < 0) {
      const DWORD error = GetLastError();
      *err = "ambershore: cannot count the launch's programs: error " +
             std::to_string(error);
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
      *err = "ambershore: " + std::to_string(left) + " program" +
             (left == 1 ? "" : "s") + " of the launch did not end";
      return false;
    }
    // Again on each round: a program that one of them started meanwhile
    // is in the job too.
    if (stage == kEnded && !endPrograms(programs_, err)) return false;
    if (!told && now - start >= kMomentMs) {
      told = true;
      report.waiting(static_cast<std::size_t>(left), stage == kWaiting);
    }
    Sleep(kPollMs);
  }
}

// The launcher's job object holds the launch's programs, so the launch runs
// in the launcher itself.
bool runLaunch(const std::function<int(LaunchProcesses&)>& launch, int* status,
               std::string* cutShort, std::string* /*err*/) {
  cutShort->clear();
  LaunchProcesses processes;
  *status = launch(processes);
  return true;
}
