#include "platform/command_interpreter.h"

#include <dirent.h>
#include <fcntl.h>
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

#include "foundation/text_utils.h"
#include "platform/command_words.h"
#include "platform/signal_shield.h"

namespace {

using Words = std::vector<std::string>;

constexpr int kFailure = 1;
constexpr int kNotRunnable = 127;
// Not an error number: the failure to start is already reported.
constexpr int kAlreadyReported = -1;

bool equalNoCase(const std::string& a, const char* b) {
  return compareNoCase(a.c_str(), b) == 0;
}

// The names in |directory|, without "." and "..". A directory that cannot
// be read has no names, and |error| gets the error number (else 0).
std::vector<std::string> listDirectory(const char* directory, int* error) {
  std::vector<std::string> names;
  *error = 0;
  DIR* dir = opendir(directory);
  if (dir == nullptr) {
    *error = errno;
    return names;
  }
  while (true) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) {
      *error = errno;
      break;
    }
    if (std::strcmp(entry->d_name, ".") != 0 &&
        std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  }
  closedir(dir);
  return names;
}

// A name that can only be an entry of the current directory itself.
bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find('/') == std::string::npos;
}

bool entryExists(const std::string& name) {
  struct stat info;
  return lstat(name.c_str(), &info) == 0;
}

// The entries of the current directory that |pattern| names, sorted so that
// the outcome never depends on the order in which the directory lists them.
// A name without wildcards names the entry spelt exactly so, when there is
// one; that needs no listing, so it works in a folder that can be entered
// but not read. Only when there is none does it name the entries equal to
// it but for letter case. |listError| gets the error number of a listing
// that failed, else 0.
std::vector<std::string> matchingEntries(const std::string& pattern,
                                         int* listError) {
  *listError = 0;
  if (!hasWildcard(pattern.c_str()) && isPlainName(pattern) &&
      entryExists(pattern))
    return {pattern};
  std::vector<std::string> matches;
  for (std::string& name : listDirectory(".", listError)) {
    if (matchesWildcard(pattern.c_str(), name.c_str()))
      matches.push_back(std::move(name));
  }
  std::sort(matches.begin(), matches.end());
  return matches;
}

void reportUnreadableFolder(const char* command, const std::string& name,
                            int error) {
  std::fprintf(stderr, "%s: %s: cannot read the folder: %s\n", command,
               name.c_str(), std::strerror(error));
}

int runWords(const Words& words, std::size_t first);

// if exist NAME COMMAND...
int runIf(const Words& words, std::size_t first) {
  if (words.size() < first + 4 || !equalNoCase(words[first + 1], "exist")) {
    std::fprintf(stderr, "if: expected 'if exist NAME COMMAND'\n");
    return kFailure;
  }
  int listError = 0;
  if (matchingEntries(words[first + 2], &listError).empty()) {
    // Not knowing is not the same as knowing there is none.
    if (listError == 0) return 0;
    reportUnreadableFolder("if", words[first + 2], listError);
    return kFailure;
  }
  return runWords(words, first + 3);
}

bool sameEntry(const std::string& a, const std::string& b) {
  struct stat x;
  struct stat y;
  return lstat(a.c_str(), &x) == 0 && lstat(b.c_str(), &y) == 0 &&
         x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// Renames |from| to |to| unless an entry named |to| exists. Gives 0 or an
// error number, EEXIST when |to| is there.
int renameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  // The kernel refuses to replace in the same step as the rename, so no
  // other process can slip a file in between.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                RENAME_NOREPLACE) == 0)
    return 0;
  const int error = errno;
  // A file system that folds letter case sees a change of case as the
  // entry itself; anything but a missing flag or call is final.
  const bool unsupported =
      error == EINVAL || error == ENOSYS || error == ENOTSUP;
  if (!unsupported && !(error == EEXIST && sameEntry(from, to))) return error;
#endif
  // Without that help: look first, then rename.
  if (entryExists(to) && !sameEntry(from, to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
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
  if (hasWildcard(newName.c_str()) || !isPlainName(newName)) {
    std::fprintf(stderr, "ren: %s: not a valid new name\n", newName.c_str());
    return kFailure;
  }
  int listError = 0;
  std::vector<std::string> matches = matchingEntries(oldPattern, &listError);
  if (matches.empty()) {
    if (listError != 0)
      reportUnreadableFolder("ren", oldPattern, listError);
    else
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
  // change of case, not a replacement. In a folder that cannot be read only
  // NEW as spelt is seen, by the rename itself.
  for (const std::string& name : listDirectory(".", &listError)) {
    if (name != oldName && equalNoCase(name, newName.c_str())) {
      std::fprintf(stderr, "ren: %s already exists; %s left unchanged\n",
                   name.c_str(), oldName.c_str());
      return kFailure;
    }
  }
  const int error = renameWithoutReplacing(oldName, newName);
  if (error == EEXIST) {
    std::fprintf(stderr, "ren: %s already exists; %s left unchanged\n",
                 newName.c_str(), oldName.c_str());
    return kFailure;
  }
  if (error != 0) {
    std::fprintf(stderr, "ren: %s: %s\n", oldName.c_str(),
                 std::strerror(error));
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
  int listError = 0;
  for (const std::string& name : matchingEntries(pattern, &listError)) {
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
  if (listError != 0) {
    reportUnreadableFolder("del", pattern, listError);
    result = kFailure;
  } else if (!deletedAny && result == 0) {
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
// without regard to letter case, or the empty text. The one spelt exactly
// as |word| wins, and is found without listing the folder; of several
// others the first in byte order, so the choice is the same on every run.
std::string findInDirectory(const std::string& directory,
                            const std::string& word) {
  std::string exact = directory + "/" + word;
  if (isExecutableFile(exact)) return exact;
  int listError = 0;
  std::vector<std::string> names = listDirectory(directory.c_str(), &listError);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (name == word || !equalNoCase(name, word.c_str())) continue;
    std::string path = directory + "/" + name;
    if (isExecutableFile(path)) return path;
  }
  return std::string();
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

std::string findOnPath(const std::string& word) {
  for (const std::string& folder : searchPath()) {
    std::string path = findInDirectory(folder, word);
    if (!path.empty()) return path;
  }
  return std::string();
}

std::string findProgram(const std::string& word) {
  // The name is looked up, never taken as a path, so a program is only ever
  // one of the current directory or of PATH.
  if (word.find('/') != std::string::npos) return std::string();
  std::string path = findInDirectory(".", word);
  if (!path.empty()) return path;
  return findOnPath(word);
}

// Whether the file at |path| begins with "MZ", as a Windows program does.
bool isWindowsProgram(const std::string& path) {
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  char head[2] = {0, 0};
  ssize_t got;
  do {
    got = read(fd, head, sizeof head);
  } while (got < 0 && errno == EINTR);
  close(fd);
  return got == 2 && head[0] == 'M' && head[1] == 'Z';
}

// Starts a program that the kernel refused with ENOEXEC: a Windows program
// through wine, anything else with /bin/sh, as execvp() does for a script
// without a "#!" line. Gives what startProgram gives, or kAlreadyReported
// after its own line when there is no wine.
int startUnrunnable(const std::string& path, const std::string& word,
                    const std::vector<char*>& argv, pid_t* pid) {
  std::string runner;
  std::vector<char*> line;
  if (isWindowsProgram(path)) {
    runner = findOnPath("wine");
    if (runner.empty()) {
      std::fprintf(stderr, "%s: a Windows program, and wine is not on PATH\n",
                   word.c_str());
      return kAlreadyReported;
    }
    line.push_back(const_cast<char*>("wine"));
  } else {
    runner = "/bin/sh";
    line.push_back(const_cast<char*>("/bin/sh"));
  }
  line.push_back(const_cast<char*>(path.c_str()));
  line.insert(line.end(), argv.begin() + 1, argv.end());
  return startProgram(runner.c_str(), line.data(), pid);
}

// Starts the program at |path| with |words| from |first| on as its argv,
// waits for it and gives its status, under a signal shield (see
// signal_shield.h): the caller ignores SIGINT and SIGQUIT meanwhile, as
// system() does, and the program starts with them at their default, unless
// the caller already ignored them (a background job, say), which it then
// inherits, again as with system().
int spawnAndWait(const std::string& path, const Words& words,
                 std::size_t first) {
  const std::string& word = words[first];
  std::vector<std::string> arguments(
      words.begin() + static_cast<std::ptrdiff_t>(first), words.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(&argument[0]);
  argv.push_back(nullptr);

  beginSignalShield();
  // Whatever the caller has buffered goes out before the program writes on
  // the same console.
  std::fflush(nullptr);
  pid_t pid = 0;
  int error = startProgram(path.c_str(), argv.data(), &pid);
  if (error == ENOEXEC) error = startUnrunnable(path, word, argv, &pid);

  int result = kNotRunnable;
  if (error == 0) {
    int status = 0;
    error = waitForProgram(pid, &status);
    if (error != 0) {
      std::fprintf(stderr, "%s: cannot wait: %s\n", word.c_str(),
                   std::strerror(error));
      result = kFailure;
    } else if (WIFEXITED(status)) {
      result = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      result = 128 + WTERMSIG(status);
    } else {
      result = kFailure;
    }
  } else if (error == ECANCELED) {
    std::fprintf(stderr, "%s: not started: the launcher is asked to end\n",
                 word.c_str());
  } else if (error != kAlreadyReported) {
    std::fprintf(stderr, "%s: cannot start: %s\n", word.c_str(),
                 std::strerror(error));
  }
  endSignalShield();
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
  if (compareNoCase(name, "if") == 0) return runIf(words, first);
  if (compareNoCase(name, "ren") == 0) return runRen(words, first);
  if (compareNoCase(name, "del") == 0) return runDel(words, first);
  return runProgram(words, first);
}

}  // namespace

int runCommand(const char* commandLine) {
  return runWords(splitWords(commandLine), 0);
}
