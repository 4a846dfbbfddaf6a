// The two programs that every launch starts, looked up as the launch
// looks them up (platform/program_lookup.h): in the game's folder, then on
// PATH.
#ifndef AMBERSHORE_CHECKER_PROGRAM_CHECK_H_
#define AMBERSHORE_CHECKER_PROGRAM_CHECK_H_

#include <string>

#include "checker/findings.h"

// An error for each of the archive tool and the game that a launch in
// |folder| ("" for the current one) would not find.
void checkPrograms(const std::string& folder, Findings& findings);

#endif  // AMBERSHORE_CHECKER_PROGRAM_CHECK_H_
