#include "platform/program_lookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "foundation/text_utils.h"
#include "platform/folder.h"

namespace {

bool isRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isExecutableFile(const std::string& path) {
  return isRegularFile(path) && access(path.c_str(), X_OK) == 0;
}

// Which files a lookup takes.
using Accept = bool (*)(const std::string& path);

// |path| as seen from |folder|: an absolute path stands for itself.
std::string inFolder(const std::string& folder, const std::string& path) {
  if (folder == "." || (!path.empty() && path[0] == '/')) return path;
  return folder + "/" + path;
}

// The path of the executable file in |directory| whose name equals |word|
// without regard to letter case, or the empty text. The one spelt exactly
// as |word| wins, and is found without listing the folder; of several
// others the first in byte order, so the choice is the same on every run.
std::string findInDirectory(const std::string& directory,
                            const std::string& word,
                            Accept accept = isExecutableFile) {
  std::string exact = directory + "/" + word;
  if (accept(exact)) return exact;
  std::vector<FolderEntry> entries;
  // A folder that cannot be read offers only the name spelt exactly.
  listFolder(directory, &entries);
  std::vector<std::string> names;
  for (const FolderEntry& entry : entries) {
    if (entry.name != word &&
        compareNoCase(entry.name.c_str(), word.c_str()) == 0)
      names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string path = directory + "/" + name;
    if (accept(path)) return path;
  }
  return std::string();
}

std::vector<std::string> searchPath(const std::string& folder) {
  const char* path = std::getenv("PATH");
  std::string value;
  if (path != nullptr) {
    value = path;
  } else {
    // The same default that the exec family uses when PATH is not set.
    std::size_t size = confstr(_CS_PATH, nullptr, 0);
    if (size > 0) {
      std::vector<char> text(size);
      confstr(_CS_PATH, text.data(), size);
      value = text.data();
    }
  }
  std::vector<std::string> folders;
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t end = value.find(':', start);
    if (end == std::string::npos) end = value.size();
    // An empty entry stands for the current directory, where the launch
    // runs.
    folders.push_back(end == start
                          ? folder
                          : inFolder(folder, value.substr(start, end - start)));
    start = end + 1;
  }
  return folders;
}

std::string findOnPath(const std::string& folder, const std::string& name,
                       Accept accept) {
  for (const std::string& directory : searchPath(folder)) {
    std::string path = findInDirectory(directory, name, accept);
    if (!path.empty()) return path;
  }
  return std::string();
}

std::string find(const std::string& folder, const std::string& name,
                 Accept accept) {
  // The name is looked up, never taken as a path, so a program is only ever
  // one of the folder or of PATH.
  if (name.empty() || name.find('/') != std::string::npos) return std::string();
  std::string path = findInDirectory(folder, name, accept);
  if (!path.empty()) return path;
  return findOnPath(folder, name, accept);
}

}  // namespace

std::string findOnPath(const std::string& folder, const std::string& name) {
  return findOnPath(folder, name, isExecutableFile);
}

std::string findProgram(const std::string& folder, const std::string& name) {
  return find(folder, name, isExecutableFile);
}

bool onlyUnexecutableProgram(const std::string& folder,
                             const std::string& name) {
  return find(folder, name, isExecutableFile).empty() &&
         !find(folder, name, isRegularFile).empty();
}
