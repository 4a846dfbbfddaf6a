#include "standin.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/command_words.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace fs = std::filesystem;

namespace standin {

// Opening for append on each call keeps what other processes wrote meanwhile. The stream is
// flushed and closed on return, so the text outlasts an _exit and no buffered copy passes into a
// fork.
void appendToLog(const std::string& text) {
  std::ofstream log(kLogName, std::ios::binary | std::ios::app);
  log << text;
}

std::string describeCall(const char* program, const Arguments& arguments) {
  std::string text = std::string(program) + "\n";
  for (const std::string& argument : arguments)
    text += "  arg [" + argument + "]\n";
  return text;
}

// Reads the bytes as UTF-8 on Windows too, where a path made straight from a std::string would go
// by the native narrow encoding.
fs::path pathOf(const std::string& utf8) { return fs::u8path(utf8); }

bool readFile(const std::string& path, std::string* content) {
  std::ifstream in(pathOf(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  // An empty file makes this insertion set failbit on |buffer|, which str() ignores: the result is
  // true with empty content.
  buffer << in.rdbuf();
  *content = buffer.str();
  return true;
}

namespace {

bool isOwnEntry(const std::string& name) {
  // The 1 taken off is the terminating null. kPrefix has to stay an array, since sizeof a pointer
  // would not give the text's length.
  return name.compare(0, sizeof kPrefix - 1, kPrefix) == 0;
}

bool isProgram(const std::string& name) {
  return matchesPattern("TALVOR.EXE", name) ||
         matchesPattern("QUILLBOX.EXE", name);
}

bool isDemoFile(const std::string& name) {
  return matchesPattern("*.dmo", name) || matchesPattern("*.temp_dmo", name);
}

// Keeps a file's content on one line of the listing: the lines "a" and "b" come out as the six
// characters a\nb\n.
std::string showLineEnds(const std::string& content) {
  std::string shown;
  for (char c : content) {
    if (c == '\n')
      shown += "\\n";
    else
      shown += c;
  }
  return shown;
}

// Sets the last write time of |name| a day back, its content left as it
// is. On Windows by a handle that asks for its attributes only, which a
// file held for reading still grants.
bool setWriteTimeBack(const std::string& name) {
#ifdef _WIN32
  const HANDLE file =
      CreateFileA(name.c_str(), FILE_WRITE_ATTRIBUTES | FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  FILETIME written;
  bool done = GetFileTime(file, nullptr, nullptr, &written) != 0;
  if (done) {
    // The halves are joined so that the subtraction can borrow from the high one; a day is
    // 864,000,000,000 units, more than 32 bits hold.
    ULARGE_INTEGER time;
    time.LowPart = written.dwLowDateTime;
    time.HighPart = written.dwHighDateTime;
    // A day in units of 100 ns.
    time.QuadPart -= 24ULL * 3600 * 10000000;
    written.dwLowDateTime = time.LowPart;
    written.dwHighDateTime = time.HighPart;
    done = SetFileTime(file, nullptr, nullptr, &written) != 0;
  }
  CloseHandle(file);
  return done;
#else
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(name, error);
  if (!error)
    fs::last_write_time(name, written - std::chrono::hours(24), error);
  return !error;
#endif
}

}  // namespace

std::string listCurrentDirectory() {
  std::vector<std::string> lines;
  std::error_code error;
  fs::directory_iterator entries(".", error);
  // A folder that can be entered but not read.
  if (error) return "  (the folder cannot be listed)\n";
  for (const fs::directory_entry& entry : entries) {
    std::string name = entry.path().filename().u8string();
    if (isOwnEntry(name) || isProgram(name)) continue;
    if (entry.is_directory()) {
      lines.push_back(name + "/");
      // Entries below the top level pass no name filter and show no content, so a demo file in a
      // subfolder appears by its path alone.
      for (const fs::directory_entry& inner :
           fs::recursive_directory_iterator(entry.path())) {
        // The paths start with "./", which this takes off: "./saves/a.txt" is listed as
        // "saves/a.txt".
        std::string path =
            inner.path().lexically_relative(".").generic_u8string();
        lines.push_back(path + (inner.is_directory() ? "/" : ""));
      }
      continue;
    }
    // A FIFO is never opened: that would wait for a writer.
    if (entry.is_fifo()) {
      lines.push_back(name + " (FIFO)");
      continue;
    }
    std::string content;
    if (isDemoFile(name) && readFile(name, &content))
      lines.push_back(name + " = " + showLineEnds(content));
    else
      lines.push_back(name);
  }
  // Directory iteration has no set order; sorting lets two listings be compared as text.
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

// Returns false, with nothing logged, for a mode it does not know. A known mode gives true even
// when the deed failed; only the log tells "did" from "could not".
bool actOnAsideFile(const std::string& mode) {
  const char kAside[] = "DEMO1.TEMP_DMO";
  std::error_code error;
  std::string deed;
  if (mode == "delete-aside") {
    deed = "delete DEMO1.TEMP_DMO";
    fs::remove(kAside, error);
  } else if (mode == "rename-aside") {
    deed = "rename DEMO1.TEMP_DMO to DEMO1.SAV";
    fs::rename(kAside, "DEMO1.SAV", error);
  } else if (mode == "write-aside" || mode == "replace-aside") {
    deed = mode == "write-aside" ? "write over DEMO1.TEMP_DMO"
                                 : "replace DEMO1.TEMP_DMO";
    // Removing first makes the write below create a new file, where "write-aside" keeps the
    // existing one. A failed removal skips the write.
    if (mode == "replace-aside") fs::remove(kAside, error);
    if (!error) {
      // In place: the same file, truncated and written anew.
      std::ofstream out(kAside, std::ios::binary | std::ios::in |
                                    std::ios::out | std::ios::trunc);
      out << "written by the game\n";
      // Closing flushes, so fail() then covers the opening, the writing and the flush.
      out.close();
      if (out.fail()) error = std::make_error_code(std::errc::io_error);
    }
  } else if (mode == "mark-aside-read-only") {
    // Its attributes on Windows, its mode on POSIX: the content stays.
    deed = "mark DEMO1.TEMP_DMO read-only";
    fs::permissions(kAside,
                    fs::perms::owner_write | fs::perms::group_write |
                        fs::perms::others_write,
                    fs::perm_options::remove, error);
  } else if (mode == "set-aside-time-back") {
    deed = "set the last write time of DEMO1.TEMP_DMO a day back";
    if (!setWriteTimeBack(kAside))
      error = std::make_error_code(std::errc::permission_denied);
  } else if (mode == "remove-folder") {
    deed = "remove the game folder";
    // The path is taken while the folder still exists. On POSIX the process would otherwise stay
    // in the removed directory, so it enters the new one at the end.
    const fs::path folder = fs::current_path(error);
    if (!error) fs::remove_all(folder, error);
    if (!error) fs::create_directory(folder, error);
    if (!error) fs::current_path(folder, error);
  } else {
    return false;
  }
  appendToLog(std::string(error ? "  could not " : "  did ") + deed + "\n");
  return true;
}

bool matchesPattern(const std::string& pattern, const std::string& name) {
  return matchesWildcard(pattern.c_str(), name.c_str());
}

#ifndef _WIN32
pid_t parentOf(pid_t pid) {
  std::string stat;
  if (!readFile("/proc/" + std::to_string(pid) + "/stat", &stat)) return 0;
  // "PID (NAME) STATE PPID ...": the name may hold anything, even ')'.
  const std::string::size_type end = stat.rfind(')');
  if (end == std::string::npos || end + 4 >= stat.size()) return 0;
  // In "42 (sh) S 7" the last ')' is at 6 and the parent's number at 10; strtol stops at the space
  // after it.
  return static_cast<pid_t>(std::strtol(stat.c_str() + end + 4, nullptr, 10));
}

// The launcher is taken to be the grandparent, so this has to be asked while the parent in between
// still lives. It gives 0 when the parent's stat cannot be read.
pid_t launcherId() { return parentOf(getppid()); }

// Polls every 10 ms for at most 200 rounds, about two seconds, and then returns even if |parent|
// is still there. The caller reads |parent| before it ends anything, as a later getppid() could
// already name the new one.
void awaitAnotherParent(pid_t parent) {
  for (int i = 0; i < 200 && getppid() == parent; ++i) {
    struct timespec pause = {0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}
#endif

}  // namespace standin
