#include "config/line_reader.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>

#include <cerrno>

namespace {

bool isRegular(unsigned short mode) { return (mode & _S_IFMT) == _S_IFREG; }

}  // namespace

std::FILE* openRegularFile(const char* path, ReadStatus* status) {
  if (path == nullptr || path[0] == '\0') {
    *status = {ReadStatus::kCannotOpen, ENOENT};
    return nullptr;
  }
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    const int error = errno;
    // A folder cannot be opened as a file at all; say what it is rather
    // than the access that the system denied. (The C library's stat takes
    // no folder path that ends in a separator; the system's own call does.)
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      *status = {ReadStatus::kNotRegular, 0};
    } else {
      *status = {ReadStatus::kCannotOpen, error};
    }
    return nullptr;
  }
  // A device name (CON, NUL, COM1) opens as a device, which is no
  // catalogue: the console would wait for a player's input.
  struct _stat64 info;
  if (_fstat64(_fileno(file), &info) != 0) {
    *status = {ReadStatus::kCannotOpen, errno};
    std::fclose(file);
    return nullptr;
  }
  if (!isRegular(info.st_mode)) {
    std::fclose(file);
    *status = {ReadStatus::kNotRegular, 0};
    return nullptr;
  }
  *status = ReadStatus();
  return file;
}
