// The .dmo files that a launch would delete although they are not the
// game's own: after the game, the launch deletes every *.dmo in its folder,
// and only DEMO1.DMO to DEMO3.DMO are safe under their other names.
#ifndef AMBERSHORE_CHECKER_STRAY_DEMO_FILES_H_
#define AMBERSHORE_CHECKER_STRAY_DEMO_FILES_H_

#include <string>
#include <vector>

// The names of the files in |folder| that the launch's "del *.dmo" matches,
// other than the game's three demo files, sorted; names are matched as the
// command interpreter matches them. Empty when the folder cannot be read.
std::vector<std::string> strayDemoFiles(const std::string& folder);

#endif  // AMBERSHORE_CHECKER_STRAY_DEMO_FILES_H_
