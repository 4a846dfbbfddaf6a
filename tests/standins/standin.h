// Shared pieces of the recording stand-ins for the game and the archive
// tool: they write what they were given to a log in the game folder, so
// that a case can compare it with what it expects.
#ifndef AMBERSHORE_TESTS_STANDINS_STANDIN_H_
#define AMBERSHORE_TESTS_STANDINS_STANDIN_H_

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace standin {

// Files whose names start with this are the test's own and are left out of
// every listing.
constexpr char kPrefix[] = "_standin";
constexpr char kLogName[] = "_standin.log";

// Appends |text| to the log in the current directory.
void appendToLog(const std::string& text);

// The program's arguments after its name, as its C runtime split its
// command line, in UTF-8 (on Windows from the wide command line, so that
// every letter shows as the launcher passed it).
using Arguments = std::vector<std::string>;

// The program's name and its arguments, one per line, each in brackets so
// that blanks show.
std::string describeCall(const char* program, const Arguments& arguments);

// A path given in UTF-8 as the system's own.
std::filesystem::path pathOf(const std::string& utf8);

// The current directory as a case lists it, sorted, one entry per line:
// a demo file as "NAME = CONTENT" (line ends shown as \n), any other file
// by its name, a FIFO as "NAME (FIFO)" (never opened), a folder as "NAME/"
// followed by everything below it. The
// test's own files and the two programs are left out. A folder that cannot
// be read gives one line that says so.
std::string listCurrentDirectory();

// Case-insensitive match with * and ?, by the interpreter's own rule.
bool matchesPattern(const std::string& pattern, const std::string& name);

// The whole content of a file (its path in UTF-8), or false when it cannot
// be read.
bool readFile(const std::string& path, std::string* content);

// What a program may do to the game's DEMO1.DMO that the launcher keeps
// aside as DEMO1.TEMP_DMO, or to the whole game folder, as |mode| asks:
//   "delete-aside"    delete DEMO1.TEMP_DMO
//   "rename-aside"    rename it to DEMO1.SAV
//   "write-aside"     write over it in place
//   "replace-aside"   delete it and write a new file of that name
//   "mark-aside-read-only"
//                     make it read-only, its content left as it is
//   "set-aside-time-back"
//                     set its last write time a day back, its content
//                     left as it is
//   "remove-folder"   remove the game folder and all in it, and make an
//                     empty one in its place, where the log goes on
// Logs what it did, or that it could not (where the launcher holds the
// file); gives false for any other mode, doing nothing.
bool actOnAsideFile(const std::string& mode);

#ifndef _WIN32
// The parent of the process |pid|, from /proc; 0 where it cannot be told.
pid_t parentOf(pid_t pid);

// The launcher: the parent of the launch's process, which is this program's
// parent; 0 where it cannot be told.
pid_t launcherId();

// Waits, two seconds at most, until this program's parent is no longer
// |parent|: a launch's process that the launcher's end takes with it has
// then gone.
void awaitAnotherParent(pid_t parent);
#endif

}  // namespace standin

// Each stand-in's own main, with its arguments as above.
int standinMain(const standin::Arguments& arguments);

#endif  // AMBERSHORE_TESTS_STANDINS_STANDIN_H_
