// Whether a file that the launch names is there, seen from the game's
// folder, where the launcher runs.
#ifndef AMBERSHORE_CHECKER_PATH_LOOKUP_H_
#define AMBERSHORE_CHECKER_PATH_LOOKUP_H_

#include <string>

#include "checker/catalogue_check.h"

enum class PathState {
  kFound,
  kOtherCase,  // only a name in other letter case is there (see |found|)
  kFolder,     // a folder, not a file
  kMissing,
  kUncheckable,  // for a launch on the other system, such as C:\... for a
                 // Windows launch, checked on Linux
};

struct PathLookup {
  PathState state;
  std::string found;  // kOtherCase: the path as written, with the names found
};

// Whether |path|, as a launch on |system| takes it, can be looked up on
// this one. A launch on this system's own kind takes every path as a name
// to look up; only the other kind's can be beyond reach: a Windows drive
// on Linux, and on Windows a POSIX name that holds a '\' or a drive.
bool checkableHere(const std::string& path, TargetSystem system = kHostSystem);

// Looks |path| up relative to |folder| (an absolute path stands for
// itself) as a launch on |system| would: on Windows names match in either
// letter case and '\' separates them; on a POSIX system a name in other
// letter case is not the file, and is told as kOtherCase with the names
// that are there.
PathLookup lookUpPath(const std::string& folder, const std::string& path,
                      TargetSystem system = kHostSystem);

#endif  // AMBERSHORE_CHECKER_PATH_LOOKUP_H_
