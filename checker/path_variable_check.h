// A '%NAME%' in a path: no interpreter reads the launch's command lines on
// any system, so the programs get it as written, and no environment
// variable takes its place.
#ifndef AMBERSHORE_CHECKER_PATH_VARIABLE_CHECK_H_
#define AMBERSHORE_CHECKER_PATH_VARIABLE_CHECK_H_

#include <cstddef>
#include <string>
#include <vector>

#include "checker/catalogue_check.h"

// A '%NAME%' in a text.
struct PercentName {
  std::size_t place;  // of its first '%'
  std::string text;   // with both '%'
};

// The '%NAME%' forms of |text|, left to right: a '%', a name of at least
// one character that is neither '%' nor a blank, and a '%'. A '%' that
// closes one opens none.
std::vector<PercentName> percentNames(const std::string& text);

// A note for each '%NAME%' in the Mod Directory, Group and Con of each
// modification, once for each line of a value that holds one, at its '%'.
// |utf8|: the file is UTF-8, for the columns.
Findings checkPathVariables(
    const ModDirectorySetting& modDirectory,
    const std::vector<CheckedModification>& modifications, bool utf8);

#endif  // AMBERSHORE_CHECKER_PATH_VARIABLE_CHECK_H_
