#include "platform/launch_lock.h"

// A named mutex in the namespace that every session of the
// machine shares, keyed by the folder's identity (its volume's serial
// number and its file ID), so that every path to the folder names one
// lock. Its handle is not inherited; the job object ends the programs with
// the launcher.

#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

#include <cstdio>
#include <cwchar>

#include "platform/text_encoding_win32.h"

namespace {

std::string describe(const char* what, DWORD error) {
  char text[160];
  std::snprintf(text, sizeof text, "ambershore: cannot %s: error %lu", what,
                static_cast<unsigned long>(error));
  return text;
}

// The folder that holds |file|, as the text to open it by: the part before
// the last separator, or the current directory for a bare name.
bool folderOf(const char* file, std::wstring* folder, DWORD* error) {
  // A name in the texts' encoding, as the folder layer takes it.
  std::wstring name;
  if (!toWide(file, &name, error)) return false;
  const std::size_t slash = name.find_last_of(L"\\/:");
  if (slash == std::wstring::npos) {
    *folder = L".";
  } else if (slash == 0 || name[slash] == L':' ||
             (slash == 2 && name[1] == L':')) {
    // A drive's or the volume's root keeps its separator: "C:" alone
    // would be that drive's current directory.
    *folder = name.substr(0, slash + 1);
    if (name[slash] == L':') *folder += L'.';
  } else {
    *folder = name.substr(0, slash);
  }
  return true;
}

// The folder's identity: the serial number of its volume and its file ID
// there. Every path to one folder (another drive letter, a subst drive, a
// junction, a short 8.3 name, a share of the same volume) gives the same.
bool folderIdentity(const std::wstring& folder,
                    BY_HANDLE_FILE_INFORMATION* info, DWORD* error) {
  // No access is asked for, only the attributes; the folder stays open to
  // everyone else while it is looked at, and the handle is not inherited.
  HANDLE handle =
      CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    return false;
  }
  const BOOL known = GetFileInformationByHandle(handle, info);
  if (!known) *error = GetLastError();
  CloseHandle(handle);
  return known != FALSE;
}

// The name of the folder's mutex |what| ("launch", or "probe" for the one
// that a probe holds around its moment). "Global\" is the namespace of the
// whole machine, which every session shares, so that two users logged on
// at once cannot launch in one folder together either.
std::wstring mutexName(const wchar_t* what,
                       const BY_HANDLE_FILE_INFORMATION& info) {
  wchar_t name[96];
  std::swprintf(name, sizeof name / sizeof name[0],
                L"Global\\Ambershore %ls in folder %08lx-%08lx%08lx", what,
                static_cast<unsigned long>(info.dwVolumeSerialNumber),
                static_cast<unsigned long>(info.nFileIndexHigh),
                static_cast<unsigned long>(info.nFileIndexLow));
  return name;
}

// Whether a wait gave the mutex: a mutex left by a thread that ended
// without releasing it comes back abandoned, and is then the waiter's.
bool gotIt(DWORD waited) {
  return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

void letGo(HANDLE* mutex) {
  if (*mutex == nullptr) return;
  ReleaseMutex(*mutex);
  CloseHandle(*mutex);
  *mutex = nullptr;
}

// A mutex that every user may wait for and release, so that another
// user's launch in the same folder finds it busy instead of being denied
// access to it; only the system and administrators may do more with it.
// This launch asks for no more than that either.
bool makeMutex(const std::wstring& name, HANDLE* mutex, DWORD* error) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
          L"D:(A;;GA;;;SY)(A;;GA;;;BA)(A;;0x00100001;;;WD)", SDDL_REVISION_1,
          &descriptor, nullptr)) {
    *error = GetLastError();
    return false;
  }
  SECURITY_ATTRIBUTES attributes = {};
  attributes.nLength = sizeof attributes;
  attributes.lpSecurityDescriptor = descriptor;
  attributes.bInheritHandle = FALSE;
  // Made without the initial ownership and then waited for with no time,
  // so that the outcome is the same whether this launch made the mutex or
  // found it.
  *mutex = CreateMutexExW(&attributes, name.c_str(), 0,
                          SYNCHRONIZE | MUTEX_MODIFY_STATE);
  if (*mutex == nullptr) *error = GetLastError();
  LocalFree(descriptor);
  return *mutex != nullptr;
}

}  // namespace

LaunchLock::~LaunchLock() {
  // Windows releases the mutexes when the process ends in any case; there
  // is nothing to do about a failure on the way out. The launch mutex goes
  // first, so that whoever finds it held still sees the probe's.
  HANDLE mutex = mutex_;
  HANDLE probeMutex = probeMutex_;
  letGo(&mutex);
  letGo(&probeMutex);
}

// A launch holds the launch mutex for as long as it runs; a probe holds it
// for a moment, and the probe mutex around that moment. So a launch that
// finds the launch mutex held, and gets the probe mutex, knows that a
// launcher holds the folder and is refused at once; only a probe's moment
// is waited for.
bool LaunchLock::take(const char* configFile, LockHolder* holder,
                      std::string* err, Purpose purpose) {
  if (mutex_ != nullptr) {
    *holder = LockHolder::kNobody;
    return true;
  }
  DWORD error = 0;
  std::wstring folder;
  if (!folderOf(configFile, &folder, &error)) {
    *err = describe("name the game folder", error);
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!folderIdentity(folder, &info, &error)) {
    *err = describe("identify the game folder", error);
    return false;
  }
  HANDLE mutex = nullptr;
  HANDLE probeMutex = nullptr;
  if (!makeMutex(mutexName(L"launch", info), &mutex, &error) ||
      !makeMutex(mutexName(L"probe", info), &probeMutex, &error)) {
    if (mutex != nullptr) CloseHandle(mutex);
    *err = describe("make the launch mutex", error);
    return false;
  }
  const DWORD kMoment = static_cast<DWORD>(kProbeMomentMs);
  bool taken = false;
  DWORD waited = WAIT_OBJECT_0;
  bool holdsProbe = false;
  if (purpose == kForAProbe) {
    // Another probe's moment, or a launch that looks whether one is there.
    waited = WaitForSingleObject(probeMutex, kMoment);
    holdsProbe = gotIt(waited);
    if (holdsProbe) {
      waited = WaitForSingleObject(mutex, 0);
      taken = gotIt(waited);
    }
  } else {
    waited = WaitForSingleObject(mutex, 0);
    if (gotIt(waited)) {
      taken = true;
    } else if (waited == WAIT_TIMEOUT) {
      // While this launch holds the probe mutex, no probe holds the launch
      // mutex: if it is still held, a launcher holds it.
      waited = WaitForSingleObject(probeMutex, 0);
      holdsProbe = gotIt(waited);
      if (holdsProbe) {
        waited = WaitForSingleObject(mutex, 0);
      } else if (waited == WAIT_TIMEOUT) {
        waited = WaitForSingleObject(mutex, kMoment);
      }
      taken = gotIt(waited);
    }
  }
  const bool failed = waited == WAIT_FAILED;
  if (failed) *err = describe("wait for the launch mutex", GetLastError());
  // A launch keeps only the launch mutex; a probe keeps both.
  if (holdsProbe && purpose != kForAProbe) ReleaseMutex(probeMutex);
  if (taken) {
    mutex_ = mutex;
    if (purpose == kForAProbe) {
      probeMutex_ = probeMutex;
      *holder = LockHolder::kNobody;
      return true;
    }
  } else {
    CloseHandle(mutex);
    if (holdsProbe && purpose == kForAProbe) ReleaseMutex(probeMutex);
  }
  CloseHandle(probeMutex);
  if (failed) return false;
  *holder = taken ? LockHolder::kNobody : LockHolder::kALauncher;
  return true;
}

// No program holds the mutex: only the launcher can give it back.
bool LaunchLock::inheritedLockHeld() const { return mutex_ != nullptr; }

bool LaunchLock::probe(const char* configFile, LockHolder* holder,
                       std::string* err) {
  LaunchLock lock;
  return lock.take(configFile, holder, err, kForAProbe);
}
