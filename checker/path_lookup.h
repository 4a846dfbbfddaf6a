// Whether a file that the launch names is there, seen from the game's
// folder, where the launcher runs.
#ifndef AMBERSHORE_CHECKER_PATH_LOOKUP_H_
#define AMBERSHORE_CHECKER_PATH_LOOKUP_H_

#include <string>

enum class PathState {
  kFound,
  kOtherCase,  // only a name in other letter case is there (see |found|)
  kFolder,     // a folder, not a file
  kMissing,
  kUncheckable,  // written for another system, such as C:\... on Linux
};

struct PathLookup {
  PathState state;
  std::string found;  // kOtherCase: the path as written, with the names found
};

// Whether |path| can mean anything on this system: on Linux a backslash or
// a drive letter belongs to Windows, whose paths the programs here would
// take as plain names.
bool checkableHere(const std::string& path);

// Looks |path| up relative to |folder| (an absolute path stands for
// itself). On a system whose file names heed letter case, a name not found
// as written is looked for among the folder's entries without regard to
// case, one name of the path at a time.
PathLookup lookUpPath(const std::string& folder, const std::string& path);

#endif  // AMBERSHORE_CHECKER_PATH_LOOKUP_H_
