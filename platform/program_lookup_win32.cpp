#include "platform/program_lookup.h"

#include <windows.h>

#include <vector>

#include "platform/text_encoding_win32.h"

namespace {

bool isProgramFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring environmentValue(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return std::wstring();
  std::wstring value(size, L'\0');
  const DWORD written = GetEnvironmentVariableW(name, &value[0], size);
  if (written == 0 || written >= size) return std::wstring();
  value.resize(written);
  return value;
}

// The entries of a list such as PATH or PATHEXT: separated by ';', each
// without the double quotes that may surround it; empty ones left out.
std::vector<std::wstring> listEntries(const std::wstring& list) {
  std::vector<std::wstring> entries;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(L';', start);
    if (end == std::wstring::npos) end = list.size();
    std::wstring entry;
    for (std::size_t i = start; i < end; ++i) {
      if (list[i] != L'"') entry += list[i];
    }
    if (!entry.empty()) entries.push_back(entry);
    start = end + 1;
  }
  return entries;
}

// The names that cmd.exe tries for |name|: the name itself where it has
// an extension, then the name with each extension of PATHEXT.
std::vector<std::wstring> candidateNames(const std::wstring& name) {
  std::vector<std::wstring> names;
  if (name.find(L'.') != std::wstring::npos) names.push_back(name);
  std::wstring extensions = environmentValue(L"PATHEXT");
  if (extensions.empty()) extensions = L".COM;.EXE;.BAT;.CMD";
  for (const std::wstring& extension : listEntries(extensions))
    names.push_back(name + extension);
  return names;
}

// |path| as CreateProcessW takes it, or empty: the full path, or where
// that is MAX_PATH or longer, the same file by its short (8.3) names, since
// CreateProcessW refuses a longer path. A file that cannot be named in
// fewer characters is no program to start, so the look-up goes on.
std::wstring startablePath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::wstring();
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, &full[0], nullptr);
  if (length == 0 || length >= size) return std::wstring();
  full.resize(length);
  if (full.size() < MAX_PATH) return full;
  const std::wstring prefixed = L"\\\\?\\" + full;
  const DWORD shortSize = GetShortPathNameW(prefixed.c_str(), nullptr, 0);
  if (shortSize == 0) return std::wstring();
  std::wstring shortPath(shortSize, L'\0');
  const DWORD shortLength =
      GetShortPathNameW(prefixed.c_str(), &shortPath[0], shortSize);
  if (shortLength == 0 || shortLength >= shortSize) return std::wstring();
  shortPath.resize(shortLength);
  if (shortPath.compare(0, 4, L"\\\\?\\") == 0) shortPath.erase(0, 4);
  return shortPath.size() < MAX_PATH ? shortPath : std::wstring();
}

std::wstring join(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty() || folder.back() == L'\\' || folder.back() == L'/')
    return folder + name;
  return folder + L'\\' + name;
}

// The program in |folder| that |names| stand for, by a path that starts
// it, as UTF-8, or empty. The file system matches names without letter
// case.
std::string findInFolder(const std::wstring& folder,
                         const std::vector<std::wstring>& names) {
  for (const std::wstring& name : names) {
    const std::wstring path = join(folder, name);
    if (!isProgramFile(path)) continue;
    const std::wstring startable = startablePath(path);
    std::string text;
    if (!startable.empty() && fromWide(startable, &text)) return text;
  }
  return std::string();
}

bool isPlainProgramName(const std::wstring& name) {
  return !name.empty() && name.find_first_of(L"\\/:") == std::wstring::npos;
}

// The folder and the program's name in the wide-character API's terms;
// false for a name that cannot be a program of a folder.
bool toWideNames(const std::string& folder, const std::string& name,
                 std::wstring* wideFolder, std::wstring* wideName) {
  DWORD error = 0;
  return toWide(folder, wideFolder, &error) && toWide(name, wideName, &error) &&
         isPlainProgramName(*wideName);
}

}  // namespace

std::string findOnPath(const std::string& folder, const std::string& name) {
  std::wstring wideFolder;
  std::wstring wideName;
  if (!toWideNames(folder, name, &wideFolder, &wideName)) return std::string();
  const std::vector<std::wstring> names = candidateNames(wideName);
  for (const std::wstring& entry : listEntries(environmentValue(L"PATH"))) {
    // A relative entry is taken from the folder where the command runs.
    const bool absolute =
        entry.size() >= 2 && (entry[1] == L':' || entry[0] == L'\\');
    const std::wstring directory =
        absolute || wideFolder == L"." ? entry : join(wideFolder, entry);
    std::string path = findInFolder(directory, names);
    if (!path.empty()) return path;
  }
  return std::string();
}

std::string findProgram(const std::string& folder, const std::string& name) {
  // As cmd.exe looks a program up: the folder first, then PATH.
  std::wstring wideFolder;
  std::wstring wideName;
  if (!toWideNames(folder, name, &wideFolder, &wideName)) return std::string();
  std::string path = findInFolder(wideFolder, candidateNames(wideName));
  if (!path.empty()) return path;
  return findOnPath(folder, name);
}
