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

}  // namespace

AsideGuard::~AsideGuard() { release(); }

SystemError AsideGuard::watch(const std::string& name) {
  release();
  watching_ = false;
  DWORD error = 0;
  // Read access, shared for reading only: the system then refuses every
  // other open that would write, rename or delete the file (a handle with
  // no data access would not count in that test).
  const HANDLE file = openFile(name, GENERIC_READ, FILE_SHARE_READ,
                               FILE_ATTRIBUTE_NORMAL, &error);
  if (file == INVALID_HANDLE_VALUE) return static_cast<SystemError>(error);
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) {
    error = GetLastError();
    CloseHandle(file);
    return static_cast<SystemError>(error);
  }
  handle_ = file;
  name_ = name;
  device_ = info.dwVolumeSerialNumber;
  file_ = joined(info.nFileIndexHigh, info.nFileIndexLow);
  stamp_ = joined(info.ftLastWriteTime.dwHighDateTime,
                  info.ftLastWriteTime.dwLowDateTime);
  stampFraction_ = 0;
  size_ = joined(info.nFileSizeHigh, info.nFileSizeLow);
  watching_ = true;
  return 0;
}

AsideCheck AsideGuard::check() const {
  AsideCheck result;
  if (!watching_) {
    result.state = AsideState::kGone;
    return result;
  }
  DWORD error = 0;
  // Attributes only, sharing everything, so that the guard's own handle is
  // no obstacle; whatever bears the name now, a folder or a link itself
  // included.
  const HANDLE file = openFile(
      name_, FILE_READ_ATTRIBUTES,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, &error);
  if (file == INVALID_HANDLE_VALUE) {
    const bool gone =
        error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    result.state = gone ? AsideState::kGone : AsideState::kUnknown;
    result.error = gone ? 0 : static_cast<SystemError>(error);
    return result;
  }
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  if (!known) error = GetLastError();
  CloseHandle(file);
  // The watched file is a regular one: anything else is another entry.
  if (!known) {
    result.state = AsideState::kUnknown;
    result.error = static_cast<SystemError>(error);
  } else if (info.dwVolumeSerialNumber != device_ ||
             joined(info.nFileIndexHigh, info.nFileIndexLow) != file_ ||
             (info.dwFileAttributes &
              (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    result.state = AsideState::kReplaced;
  } else if (joined(info.ftLastWriteTime.dwHighDateTime,
                    info.ftLastWriteTime.dwLowDateTime) != stamp_ ||
             joined(info.nFileSizeHigh, info.nFileSizeLow) != size_) {
    result.state = AsideState::kChanged;
  }
  return result;
}

void AsideGuard::release() {
  if (handle_ == nullptr) return;
  CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

bool currentFolderRemoved() {
  return GetFileAttributesW(L".") == INVALID_FILE_ATTRIBUTES;
}
