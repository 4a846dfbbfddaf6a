#include "platform/command_interpreter.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/command_words.h"

extern char** environ;

namespace {

using Words = std::vector<std::string>;

constexpr int kFailure = 1;
constexpr int kNotRunnable = 127;

// The names in |directory|, without "." and "..". A directory that cannot be
// read has no names.
std::vector<std::string> listDirectory(const char* directory) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory);
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 &&
        std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  }
  closedir(dir);
  return names;
}

// The entries of the current directory that match |pattern|, sorted so that
// the outcome never depends on the order in which the directory lists them.
std::vector<std::string> matchingEntries(const std::string& pattern) {
  std::vector<std::string> matches;
  for (std::string& name : listDirectory(".")) {
    if (matchesWildcard(pattern.c_str(), name.c_str()))
      matches.push_back(std::move(name));
  }
  std::sort(matches.begin(), matches.end());
  return matches;
}

int runWords(const Words& words, std::size_t first);

// if exist NAME COMMAND...
int runIf(const Words& words, std::size_t first) {
  if (words.size() < first + 4 ||
      !equalsNoCase(words[first + 1].c_str(), "exist")) {
    std::fprintf(stderr, "if: expected 'if exist NAME COMMAND'\n");
    return kFailure;
  }
  if (matchingEntries(words[first + 2]).empty()) return 0;
  return runWords(words, first + 3);
}

// ren OLD NEW. OLD may be a pattern, but it must name exactly one entry;
// NEW is a plain name, since a rename that reshapes several names at once is
// more than the launch needs and easy to get wrong. An existing NEW, in any
// letter case, is never replaced: the launch relies on this to keep the
// game's own demo files when an earlier run left them aside.
int runRen(const Words& words, std::size_t first) {
  if (words.size() != first + 3) {
    std::fprintf(stderr, "ren: expected 'ren OLD NEW'\n");
    return kFailure;
  }
  const std::string& oldPattern = words[first + 1];
  const std::string& newName = words[first + 2];
  if (hasWildcard(newName.c_str()) || newName.find('/') != std::string::npos ||
      newName == "." || newName == "..") {
    std::fprintf(stderr, "ren: %s: not a valid new name\n", newName.c_str());
    return kFailure;
  }
  std::vector<std::string> matches = matchingEntries(oldPattern);
  if (matches.empty()) {
    std::fprintf(stderr, "ren: %s: not found\n", oldPattern.c_str());
    return kFailure;
  }
  if (matches.size() > 1) {
    std::fprintf(stderr, "ren: %s: matches more than one entry\n",
                 oldPattern.c_str());
    return kFailure;
  }
  const std::string& oldName = matches.front();
  // Only the entry itself may bear NEW in another letter case: that is a
  // change of case, not a replacement.
  for (const std::string& name : listDirectory(".")) {
    if (name != oldName && equalsNoCase(name.c_str(), newName.c_str())) {
      std::fprintf(stderr, "ren: %s already exists; %s left unchanged\n",
                   name.c_str(), oldName.c_str());
      return kFailure;
    }
  }
  if (std::rename(oldName.c_str(), newName.c_str()) != 0) {
    std::fprintf(stderr, "ren: %s: %s\n", oldName.c_str(),
                 std::strerror(errno));
    return kFailure;
  }
  return 0;
}

// del PATTERN. Only the current directory's own names are touched, with
// lstat, so a symlink is removed as a link and a folder is never entered.
int runDel(const Words& words, std::size_t first) {
  if (words.size() != first + 2) {
    std::fprintf(stderr, "del: expected 'del PATTERN'\n");
    return kFailure;
  }
  const std::string& pattern = words[first + 1];
  bool deletedAny = false;
  int result = 0;
  for (const std::string& name : matchingEntries(pattern)) {
    struct stat info;
    if (lstat(name.c_str(), &info) != 0 ||
        !(S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)))
      continue;
    if (unlink(name.c_str()) != 0) {
      std::fprintf(stderr, "del: %s: %s\n", name.c_str(), std::strerror(errno));
      result = kFailure;
    } else {
      deletedAny = true;
    }
  }
  if (!deletedAny && result == 0) {
    std::fprintf(stderr, "del: %s: no file matches\n", pattern.c_str());
    result = kFailure;
  }
  return result;
}

bool isExecutableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

// The path of the executable file in |directory| whose name equals |word|
// without regard to letter case, or the empty text. Of several such files
// the one spelt exactly as |word| wins, else the first in byte order, so the
// choice is the same on every run.
std::string findInDirectory(const std::string& directory,
                            const std::string& word) {
  std::vector<std::string> names = listDirectory(directory.c_str());
  std::sort(names.begin(), names.end());
  std::string found;
  for (const std::string& name : names) {
    if (!equalsNoCase(name.c_str(), word.c_str())) continue;
    std::string path = directory + "/" + name;
    if (!isExecutableFile(path)) continue;
    if (name == word) return path;
    if (found.empty()) found = path;
  }
  return found;
}

std::vector<std::string> searchPath() {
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
    // An empty entry stands for the current directory.
    folders.push_back(end == start ? "." : value.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

std::string findProgram(const std::string& word) {
  // The name is looked up, never taken as a path, so a program is only ever
  // one of the current directory or of PATH.
  if (word.find('/') != std::string::npos) return std::string();
  std::string path = findInDirectory(".", word);
  if (!path.empty()) return path;
  for (const std::string& folder : searchPath()) {
    path = findInDirectory(folder, word);
    if (!path.empty()) return path;
  }
  return std::string();
}

bool isIgnored(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

// Starts the program at |path| with |words| from |first| on as its argv,
// waits for it and gives its status. The caller ignores SIGINT and SIGQUIT
// meanwhile, as system() does; the child starts with them at their default,
// unless the caller already ignored them (a background job, say), which it
// then inherits, again as with system().
int spawnAndWait(const std::string& path, const Words& words,
                 std::size_t first) {
  std::vector<std::string> arguments(
      words.begin() + static_cast<std::ptrdiff_t>(first), words.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(&argument[0]);
  argv.push_back(nullptr);

  struct sigaction ignore;
  std::memset(&ignore, 0, sizeof ignore);
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction savedInt;
  struct sigaction savedQuit;
  sigaction(SIGINT, &ignore, &savedInt);
  sigaction(SIGQUIT, &ignore, &savedQuit);

  sigset_t defaults;
  sigemptyset(&defaults);
  if (!isIgnored(savedInt)) sigaddset(&defaults, SIGINT);
  if (!isIgnored(savedQuit)) sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  // Whatever the caller has buffered goes out before the program writes on
  // the same console.
  std::fflush(nullptr);
  pid_t pid = 0;
  int error = posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv.data(),
                          environ);
  posix_spawnattr_destroy(&attributes);

  int result = kNotRunnable;
  if (error != 0) {
    std::fprintf(stderr, "%s: cannot start: %s\n", words[first].c_str(),
                 std::strerror(error));
  } else {
    int status = 0;
    pid_t waited;
    do {
      waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0) {
      std::fprintf(stderr, "%s: cannot wait: %s\n", words[first].c_str(),
                   std::strerror(errno));
      result = kFailure;
    } else if (WIFEXITED(status)) {
      result = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      result = 128 + WTERMSIG(status);
    } else {
      result = kFailure;
    }
  }

  sigaction(SIGINT, &savedInt, nullptr);
  sigaction(SIGQUIT, &savedQuit, nullptr);
  return result;
}

int runProgram(const Words& words, std::size_t first) {
  std::string path = findProgram(words[first]);
  if (path.empty()) {
    std::fprintf(stderr, "%s: program not found\n", words[first].c_str());
    return kNotRunnable;
  }
  return spawnAndWait(path, words, first);
}

// Runs the command made of |words| from |first| on.
int runWords(const Words& words, std::size_t first) {
  if (first >= words.size()) return 0;
  const char* name = words[first].c_str();
  if (equalsNoCase(name, "if")) return runIf(words, first);
  if (equalsNoCase(name, "ren")) return runRen(words, first);
  if (equalsNoCase(name, "del")) return runDel(words, first);
  return runProgram(words, first);
}

}  // namespace

int runCommand(const char* commandLine) {
  return runWords(splitWords(commandLine), 0);
}
