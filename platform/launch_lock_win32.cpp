#include "platform/launch_lock.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>

namespace {

std::string describe(const char* what, DWORD error) {
  char text[160];
  std::snprintf(text, sizeof text,
                "ambershore: cannot %s: error %lu; launching without the lock",
                what, static_cast<unsigned long>(error));
  return text;
}

// The full path of the folder that holds |file|, or empty with the error in
// |error|.
std::wstring folderOf(const char* file, DWORD* error) {
  const int length = MultiByteToWideChar(CP_ACP, 0, file, -1, nullptr, 0);
  if (length <= 0) {
    *error = GetLastError();
    return std::wstring();
  }
  std::wstring name(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_ACP, 0, file, -1, &name[0], length) != length) {
    *error = GetLastError();
    return std::wstring();
  }
  const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (size == 0) {
    *error = GetLastError();
    return std::wstring();
  }
  std::wstring full(size, L'\0');
  const DWORD written = GetFullPathNameW(name.c_str(), size, &full[0], nullptr);
  if (written == 0 || written >= size) {
    *error = written == 0 ? GetLastError() : ERROR_INSUFFICIENT_BUFFER;
    return std::wstring();
  }
  full.resize(written);
  const std::size_t slash = full.find_last_of(L"\\/");
  if (slash != std::wstring::npos) full.resize(slash);
  return full;
}

// The mutex's name for |folder|: its letters folded as the file system
// folds them, and no backslash, which a name other than the namespace's
// must not hold. A path too long for an object name is replaced by its
// hash.
std::wstring mutexName(std::wstring folder) {
  if (!folder.empty())
    CharUpperBuffW(&folder[0], static_cast<DWORD>(folder.size()));
  for (wchar_t& c : folder) {
    if (c == L'\\') c = L'/';
  }
  std::wstring name = L"Global\\Ambershore launch in " + folder;
  if (name.size() < MAX_PATH) return name;
  std::uint64_t hash = 14695981039346656037ull;
  for (wchar_t c : folder) {
    hash ^= static_cast<std::uint16_t>(c);
    hash *= 1099511628211ull;
  }
  wchar_t digits[17];
  std::swprintf(digits, 17, L"%016llx", static_cast<unsigned long long>(hash));
  return L"Global\\Ambershore launch in folder " + std::wstring(digits);
}

}  // namespace

LaunchLock::~LaunchLock() {
  // Windows releases the mutex when the process ends in any case; there is
  // nothing to do about a failure on the way out.
  if (mutex_ != nullptr) {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
}

LaunchLock::Outcome LaunchLock::take(const char* configFile,
                                     std::string* problem) {
  if (mutex_ != nullptr) return kTaken;
  DWORD error = 0;
  const std::wstring folder = folderOf(configFile, &error);
  if (folder.empty()) {
    *problem = describe("find the game folder's full path", error);
    return kUnavailable;
  }
  // Made without the initial ownership and then waited for with no time,
  // so that the outcome is the same whether this launch made the mutex or
  // found it; a mutex left by a launch that ended without releasing it
  // comes back abandoned, and is then ours.
  HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName(folder).c_str());
  if (mutex == nullptr) {
    *problem = describe("make the launch mutex", GetLastError());
    return kUnavailable;
  }
  const DWORD waited = WaitForSingleObject(mutex, 0);
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
    mutex_ = mutex;
    return kTaken;
  }
  error = GetLastError();
  CloseHandle(mutex);
  if (waited == WAIT_TIMEOUT) return kBusy;
  *problem = describe("wait for the launch mutex", error);
  return kUnavailable;
}
