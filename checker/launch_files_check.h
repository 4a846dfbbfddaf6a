// The files that a launch of each modification needs or destroys, looked at
// from the game's folder, where the launcher runs.
#ifndef AMBERSHORE_CHECKER_LAUNCH_FILES_CHECK_H_
#define AMBERSHORE_CHECKER_LAUNCH_FILES_CHECK_H_

#include <string>

#include "checker/catalogue_check.h"

// Adds to |check|'s findings: each modification's archive ('Mod Directory'
// and 'Group') and con file ('Mod Directory' and 'Con'), relative to
// |gameFolder|, those of rejected and lost blocks too; what a launch does
// with the demo files there; and the programs that it would not find.
void checkLaunchFiles(const std::string& gameFolder, CatalogueCheck& check);

#endif  // AMBERSHORE_CHECKER_LAUNCH_FILES_CHECK_H_
