/*
 * Copies standard input byte for byte into a temporary file, which lasts as long as the object.
 * make() creates the file, opens it and moves blocks across until the input ends or a call fails.
 * path_ is set as soon as the file exists, so the destructor deletes it after a failed copy too.
 */
#include "checker/check_run.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

std::string reason(const char* what, DWORD error) {
  std::string text = std::string(what) + ": ";
  char* message = nullptr;
  // The system allocates the text and stores its address in message, hence the cast; LocalFree
  // must release it once it is copied.
  const DWORD size = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&message), 0, nullptr);
  if (size == 0 || message == nullptr)
    return text + "error " + std::to_string(error);
  std::string said(message, size);
  LocalFree(message);
  // System messages usually end in a full stop and a line break, which would spoil a longer
  // sentence.
  while (!said.empty() && (said.back() == '\n' || said.back() == '\r' ||
                           said.back() == ' ' || said.back() == '.'))
    said.pop_back();
  return text + said;
}

}  // namespace

bool StandardInputCopy::make(std::string* err) {
  char folder[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof folder, folder);
  // A result larger than the buffer is the size needed, and folder then holds no usable path.
  if (length == 0 || length > sizeof folder) {
    *err = reason("cannot find the temporary folder", GetLastError());
    return false;
  }
  char name[MAX_PATH + 1];
  // Makes the file, under a name of its own.
  if (GetTempFileNameA(folder, "amb", 0, name) == 0) {
    *err = reason("cannot make a temporary file", GetLastError());
    return false;
  }
  path_ = name;
  // GetTempFileNameA has already created the file, so it is opened as an existing one.
  HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                            FILE_ATTRIBUTE_TEMPORARY, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *err = reason("cannot write the temporary file", GetLastError());
    return false;
  }
  // Standard input as it is: its handle, not the C library's text mode,
  // which would drop CRs and stop at Ctrl-Z.
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  std::vector<char> block(64 * 1024);
  std::string problem;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(in, block.data(), static_cast<DWORD>(block.size()), &got,
                  nullptr)) {
      const DWORD error = GetLastError();
      // The writer's end of a pipe closed: the end of the input.
      if (error != ERROR_BROKEN_PIPE && error != ERROR_HANDLE_EOF)
        problem = reason("cannot read standard input", error);
      break;
    }
    // A successful read of no bytes is the end of a redirected file.
    if (got == 0) break;
    DWORD written = 0;
    if (!WriteFile(file, block.data(), got, &written, nullptr) ||
        written != got) {
      problem = reason("cannot write the temporary file", GetLastError());
      break;
    }
  }
  // Closed before returning, because the handle shares nothing and a reader could not open the
  // file. An earlier problem keeps its own message.
  if (!CloseHandle(file) && problem.empty())
    problem = reason("cannot write the temporary file", GetLastError());
  if (problem.empty()) return true;
  *err = problem;
  return false;
}

StandardInputCopy::~StandardInputCopy() {
  if (!path_.empty()) DeleteFileA(path_.c_str());
}
