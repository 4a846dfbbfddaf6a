// Runs a command line with the given folder as the current directory, and
// ends with its status (Windows only):
//
//   start_in_folder FOLDER COMMAND_LINE
//
// The folder is made this program's own current directory and inherited
// from there, with the standard handles: Wine opens a folder on a network
// share (\\server\share\...) that way, but not one passed to CreateProcessW
// as the new program's current directory.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: start_in_folder FOLDER COMMAND_LINE\n", stderr);
    return 2;
  }
  if (!SetCurrentDirectoryW(argv[1])) {
    std::fprintf(stderr,
                 "start_in_folder: cannot enter the folder: error %lu\n",
                 GetLastError());
    return 2;
  }
  std::wstring line = argv[2];
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &startup, &process)) {
    std::fprintf(stderr, "start_in_folder: cannot start: error %lu\n",
                 GetLastError());
    return 2;
  }
  CloseHandle(process.hThread);
  DWORD status = 2;
  if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.hProcess, &status)) {
    std::fprintf(stderr, "start_in_folder: cannot wait: error %lu\n",
                 GetLastError());
    status = 2;
  }
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}
