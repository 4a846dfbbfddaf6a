#include "platform/aside_guard.h"

#include <windows.h>

#include "platform/text_encoding_win32.h"

namespace {

// Opens |name| with |access|, sharing it as |share| allows; the handle, or
// INVALID_HANDLE_VALUE with the error.
HANDLE openFile(const std::string& name, DWORD access, DWORD share, DWORD flags,
                DWORD* error) {
  std::wstring wide;
  if (!toWide(name, &wide, error)) return INVALID_HANDLE_VALUE;
  const HANDLE file = CreateFileW(wide.c_str(), access, share, nullptr,
                                  OPEN_EXISTING, flags, nullptr);
  if (file == INVALID_HANDLE_VALUE) *error = GetLastError();
  return file;
}

std::uint64_t joined(DWORD high, DWORD low) {
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

FileNote noteOf(const BY_HANDLE_FILE_INFORMATION& info) {
  FileNote note;
  note.device = info.dwVolumeSerialNumber;
  note.file = joined(info.nFileIndexHigh, info.nFileIndexLow);
  note.stamp = joined(info.ftLastWriteTime.dwHighDateTime,
                      info.ftLastWriteTime.dwLowDateTime);
  note.size = joined(info.nFileSizeHigh, info.nFileSizeLow);
  // A read-only or hidden mark, which the hold does not keep a program from
  // setting.
  note.attributes = info.dwFileAttributes;
  note.regular = (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY |
                                           FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
  return note;
}

}  // namespace

SystemError AsideGuard::hold(const std::string& name, FileNote* note) {
  DWORD error = 0;
  // Read access, shared for reading only: the system then refuses every
  // other open that would write, rename or delete the file (a handle with
  // no data access would not count in that test).
  // A link is the entry itself, never what it points to.
  const HANDLE file = openFile(name, GENERIC_READ, FILE_SHARE_READ,
                               FILE_FLAG_OPEN_REPARSE_POINT, &error);
  if (file == INVALID_HANDLE_VALUE) return static_cast<SystemError>(error);
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) {
    error = GetLastError();
    CloseHandle(file);
    return static_cast<SystemError>(error);
  }
  *note = noteOf(info);
  if (!note->regular) {
    CloseHandle(file);
    return 0;
  }
  handle_ = file;
  return 0;
}

SystemError noteEntry(const std::string& name, FileNote* note) {
  DWORD error = 0;
  // Attributes only, sharing everything, so that a guard's own handle is
  // no obstacle; whatever bears the name now, a folder or a link itself
  // included.
  const HANDLE file = openFile(
      name, FILE_READ_ATTRIBUTES,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, &error);
  if (file == INVALID_HANDLE_VALUE) {
    const bool gone =
        error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return gone ? kNoSuchEntry : static_cast<SystemError>(error);
  }
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  if (!known) error = GetLastError();
  CloseHandle(file);
  if (!known) return static_cast<SystemError>(error);
  *note = noteOf(info);
  return 0;
}

void AsideGuard::release() {
  if (handle_ == nullptr) return;
  CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

bool currentFolderRemoved() {
  return GetFileAttributesW(L".") == INVALID_FILE_ATTRIBUTES;
}
