#include "platform/program_runner.h"

#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/folder.h"
#include "platform/launch_job.h"
#include "platform/launch_job_win32.h"
#include "platform/program_lookup.h"
#include "platform/signal_shield.h"
#include "platform/text_encoding_win32.h"

namespace {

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

}  // namespace

// The program is looked up by the launcher's own rule (program_lookup.h)
// and started by the path found, so that what runs is what the look-up and
// the checker name; under a signal shield (see signal_shield.h) that keeps
// Ctrl-C from ending the launcher.
CommandResult runProgram(const std::vector<std::string>& words,
                         const char* text) {
  const std::string& word = words.front();
  const std::string path = findProgram(".", word);
  if (path.empty()) return notStarted(word, "program not found");
  Start start = planStart(path, word, text);
  if (!start.refusal.empty()) return notStarted(word, start.refusal);
  joinLauncherJob();

  const SignalShield shield;
  // Whatever the caller has buffered goes out before the program writes on
  // the same console.
  std::fflush(nullptr);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  const StandardHandles handles;
  handles.fill(&startup);
  PROCESS_INFORMATION process = {};
  // Suspended until it is in the programs' job, so that nothing that it
  // starts can be born outside it.
  if (!CreateProcessW(start.application.c_str(), &start.commandLine[0], nullptr,
                      nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr,
                      &startup, &process))
    return notStarted(word, "cannot start: " + whyNotStarted(GetLastError()));
  std::string refusal;
  if (const DWORD error = joinProgramsJob(process.hProcess))
    refusal = "cannot put it in the launch's job: " + whyNotStarted(error);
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
