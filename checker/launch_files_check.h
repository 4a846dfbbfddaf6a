// The files that a launch of each modification needs or destroys, looked at
// from the game's folder, where the launcher runs.
#ifndef AMBERSHORE_CHECKER_LAUNCH_FILES_CHECK_H_
#define AMBERSHORE_CHECKER_LAUNCH_FILES_CHECK_H_

#include <string>

#include "checker/catalogue_check.h"

struct LaunchFilesCheck {
  Findings findings;
  // Whether a Mod Directory without its separator is the one cause of every
  // missing archive: its error then replaces the catalogue's warning.
  bool separatorIsCause = false;
};

// Each modification's archive ('Mod Directory' and 'Group') and con file
// ('Mod Directory' and 'Con') of |check|, relative to |gameFolder|, those of
// rejected and lost blocks too; what a launch does with the demo files
// there; and the programs that it would not find.
LaunchFilesCheck checkLaunchFiles(const std::string& gameFolder,
                                  const CatalogueCheck& check);

#endif  // AMBERSHORE_CHECKER_LAUNCH_FILES_CHECK_H_
