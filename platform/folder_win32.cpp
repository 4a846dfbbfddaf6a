#include "platform/folder.h"

#include <windows.h>

#include <memory>
#include <utility>

#include "platform/text_encoding_win32.h"

namespace {

// The path of |wideName| in |folder| as the wide-character API takes it
// literally: a "\\?\" path, so that the name is never reshaped (a trailing
// dot or blank kept, no device name such as NUL taken for itself) and no
// length limit applies. Empty when the folder's full path cannot be had.
std::wstring widePathOf(const std::string& folder, const std::wstring& wideName,
                        DWORD* error) {
  std::wstring wideFolder;
  if (!toWide(folder, &wideFolder, error)) return std::wstring();
  const DWORD size = GetFullPathNameW(wideFolder.c_str(), 0, nullptr, nullptr);
  if (size == 0) {
    *error = GetLastError();
    return std::wstring();
  }
  std::wstring full(size, L'\0');
  const DWORD written =
      GetFullPathNameW(wideFolder.c_str(), size, &full[0], nullptr);
  if (written == 0 || written >= size) {
    *error = written == 0 ? GetLastError() : ERROR_INSUFFICIENT_BUFFER;
    return std::wstring();
  }
  full.resize(written);
  if (full.back() != L'\\') full += L'\\';
  full += wideName;
  if (full.compare(0, 4, L"\\\\?\\") == 0) return full;
  if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// The same for the name |name| in the texts' encoding.
std::wstring pathOf(const std::string& folder, const std::string& name,
                    DWORD* error) {
  std::wstring wideName;
  if (!toWide(name, &wideName, error)) return std::wstring();
  return widePathOf(folder, wideName, error);
}

EntryKind kindOf(DWORD attributes, DWORD reparseTag) {
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
      reparseTag == IO_REPARSE_TAG_SYMLINK)
    return EntryKind::kLink;
  // A junction is a folder that lives elsewhere: entered, never deleted.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::kFolder;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return EntryKind::kOther;
  return EntryKind::kFile;
}

struct FindCloser {
  void operator()(void* handle) const { FindClose(handle); }
};
using FindHandle = std::unique_ptr<void, FindCloser>;

// The entry at |path| as a listing of its folder gives it, by its long
// name alone; FindExInfoBasic leaves the short 8.3 names out.
HANDLE findFirst(const std::wstring& path, WIN32_FIND_DATAW* data) {
  return FindFirstFileExW(path.c_str(), FindExInfoBasic, data,
                          FindExSearchNameMatch, nullptr, 0);
}

}  // namespace

const SystemError kNoSuchEntry = ERROR_FILE_NOT_FOUND;
const SystemError kEntryExists = ERROR_ALREADY_EXISTS;

SystemError lookUpName(const std::string& folder, const std::string& name,
                       EntryKind* kind) {
  DWORD error = 0;
  const std::wstring path = pathOf(folder, name, &error);
  if (path.empty()) return static_cast<SystemError>(error);
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes)) {
    error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
               ? kNoSuchEntry
               : static_cast<SystemError>(error);
  }
  DWORD reparseTag = 0;
  WIN32_FIND_DATAW data;
  FindHandle search(findFirst(path, &data));
  if (search.get() != INVALID_HANDLE_VALUE) {
    // Only an entry whose long name is spelt so counts. Not its short
    // name: the short name of DEMO1.DMO_orig may look like a demo file,
    // but it is not one. Nor another letter case: that is for the caller's
    // listing to find, since a folder of Wine's Unix drives, or one that
    // Windows keeps case-sensitive, may hold several such entries.
    std::wstring wideName;
    if (!toWide(name, &wideName, &error) || data.cFileName != wideName)
      return kNoSuchEntry;
    reparseTag = data.dwReserved0;
  } else {
    // A folder that can be entered but not listed answers only the
    // attributes; the long name cannot be checked there.
    search.release();
  }
  *kind = kindOf(attributes.dwFileAttributes, reparseTag);
  return 0;
}

SystemError listFolder(const std::string& folder,
                       std::vector<FolderEntry>* entries) {
  DWORD error = 0;
  const std::wstring pattern = pathOf(folder, "*", &error);
  if (pattern.empty()) return static_cast<SystemError>(error);
  WIN32_FIND_DATAW data;
  FindHandle search(findFirst(pattern, &data));
  if (search.get() == INVALID_HANDLE_VALUE) {
    search.release();
    error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? 0 : static_cast<SystemError>(error);
  }
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    FolderEntry entry{std::string(),
                      kindOf(data.dwFileAttributes, data.dwReserved0)};
    // A name that the texts' encoding cannot spell is no command's word,
    // but a wildcard still matches it, as on the system's own names: it
    // keeps a stand-in and the name itself.
    if (!fromWide(name, &entry.name)) {
      entry.name = fromWideWithStandIns(name);
      entry.systemName = name;
    }
    entries->push_back(std::move(entry));
  } while (FindNextFileW(search.get(), &data));
  error = GetLastError();
  return error == ERROR_NO_MORE_FILES ? 0 : static_cast<SystemError>(error);
}

KeptFolder::KeptFolder(std::string folder) : folder_(std::move(folder)) {}

KeptFolder::~KeptFolder() = default;

// A search opens the folder by its path each time; nothing is kept.
SystemError KeptFolder::list(std::vector<FolderEntry>* entries) {
  return listFolder(folder_, entries);
}

SystemError renameWithoutReplacing(const std::string& folder,
                                   const std::string& from,
                                   const std::string& to) {
  DWORD failure = 0;
  const std::wstring source = pathOf(folder, from, &failure);
  const std::wstring target =
      source.empty() ? std::wstring() : pathOf(folder, to, &failure);
  if (target.empty()) return static_cast<SystemError>(failure);
  // Without MOVEFILE_REPLACE_EXISTING the system refuses an existing
  // target in the same step as the rename; a change of letter case is the
  // entry itself and is made.
  if (MoveFileExW(source.c_str(), target.c_str(), 0)) return 0;
  failure = GetLastError();
  if (failure == ERROR_ALREADY_EXISTS || failure == ERROR_FILE_EXISTS)
    return kEntryExists;
  return static_cast<SystemError>(failure);
}

SystemError deleteFile(const std::string& folder, const FolderEntry& entry) {
  DWORD error = 0;
  const std::wstring path = entry.systemName.empty()
                                ? pathOf(folder, entry.name, &error)
                                : widePathOf(folder, entry.systemName, &error);
  if (path.empty()) return static_cast<SystemError>(error);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return static_cast<SystemError>(GetLastError());
  // A link to a folder is a folder's entry: removing it leaves its target
  // alone.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return RemoveDirectoryW(path.c_str())
               ? 0
               : static_cast<SystemError>(GetLastError());
  }
  if (DeleteFileW(path.c_str())) return 0;
  error = GetLastError();
  if (error != ERROR_ACCESS_DENIED ||
      (attributes & FILE_ATTRIBUTE_READONLY) == 0)
    return static_cast<SystemError>(error);
  // A read-only file (an archive's file often is) is deleted all the same:
  // left there, it would keep the game's own file from coming back.
  if (!SetFileAttributesW(
          path.c_str(),
          attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY)))
    return static_cast<SystemError>(error);
  if (DeleteFileW(path.c_str())) return 0;
  error = GetLastError();
  SetFileAttributesW(path.c_str(), attributes);
  return static_cast<SystemError>(error);
}

std::string describeSystemError(SystemError error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text),
      0, nullptr);
  std::string line;
  if (length > 0 && text != nullptr) {
    std::wstring message(text, length);
    // One line, without the line end and the full stop that the system's
    // texts carry.
    while (!message.empty() &&
           (message.back() == L'\n' || message.back() == L'\r' ||
            message.back() == L' ' || message.back() == L'.'))
      message.pop_back();
    for (wchar_t& c : message) {
      if (c == L'\r' || c == L'\n') c = L' ';
    }
    // In the texts' encoding, as the rest of a line that holds it.
    line = fromWideForDisplay(message);
  }
  if (text != nullptr) LocalFree(text);
  if (line.empty()) line = "error " + std::to_string(static_cast<DWORD>(error));
  return line;
}
