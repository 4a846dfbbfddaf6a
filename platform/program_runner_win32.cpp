#include "platform/program_runner.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/folder.h"
#include "platform/launch_job.h"
#include "platform/program_lookup.h"
#include "platform/signal_shield.h"
#include "platform/text_encoding_win32.h"

namespace {

CommandResult notStarted(const std::string& word, const std::string& why) {
  CommandResult result;
  result.kind = CommandResult::kNotStarted;
  result.problem = word + ": " + why + "\n";
  return result;
}

// Why the program file at |path| (UTF-8) cannot be started, or empty. A
// .exe must begin as every Windows program does, with "MZ"; anything else
// would only get a message of cmd.exe's own. Other kinds (.bat, .cmd) are
// cmd.exe's to run.
std::string whyNotRunnable(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || _stricmp(path.c_str() + dot, ".exe") != 0)
    return std::string();
  std::wstring wide;
  DWORD error = 0;
  if (!toWide(path, &wide, &error)) return std::string();
  HANDLE file =
      CreateFileW(wide.c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return "cannot start: " +
           describeSystemError(static_cast<SystemError>(GetLastError()));
  char head[2] = {0, 0};
  DWORD got = 0;
  const BOOL read = ReadFile(file, head, sizeof head, &got, nullptr);
  error = GetLastError();
  CloseHandle(file);
  if (!read)
    return "cannot start: " +
           describeSystemError(static_cast<SystemError>(error));
  if (got != 2 || head[0] != 'M' || head[1] != 'Z')
    return "cannot start: not a Windows program";
  return std::string();
}

}  // namespace

// cmd.exe runs the program's part of the line as written, under a signal
// shield (see signal_shield.h) that keeps Ctrl-C from ending the launcher.
// The program is looked up first, as cmd.exe looks it up, so that one that
// is not there, or cannot be started, is told by the launcher's own line,
// not by cmd.exe's.
CommandResult runProgram(const std::vector<std::string>& words,
                         std::size_t first, const char* text) {
  const std::string& word = words[first];
  const std::string path = findProgram(".", word);
  if (path.empty()) return notStarted(word, "program not found");
  const std::string why = whyNotRunnable(path);
  if (!why.empty()) return notStarted(word, why);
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
