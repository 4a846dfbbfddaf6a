// What cmd.exe does with the values that reach it: on Windows the archive
// tool's and the game's command lines go to cmd.exe as the catalogue
// writes them, so a character that cmd.exe acts on changes the command,
// and a block from someone else could run a command of its own.
#ifndef AMBERSHORE_CHECKER_CMD_EXE_CHECK_H_
#define AMBERSHORE_CHECKER_CMD_EXE_CHECK_H_

#include <cstddef>
#include <string>
#include <vector>

#include "checker/catalogue_check.h"

// A character of a command line that cmd.exe acts on.
struct CmdExeEffect {
  std::size_t place;  // in the text
  char character;     // '&', '|', '<', '>', '^' or '%'
};

// The characters of |text|, the start of a command line's word, that
// cmd.exe acts on: '&', '|', '<', '>' and '^' outside double quotes, '%'
// anywhere; the character after a '^' is taken as it is.
std::vector<CmdExeEffect> cmdExeEffects(const std::string& text);

// What cmd.exe does with |character|, as the end of a sentence whose
// subject is cmd.exe.
const char* cmdExeEffectText(char character);

// For a launch on Windows, a warning for each character that cmd.exe acts on in
// the Mod Directory, Group and Con of each modification, at the line of the
// value that holds it. Elsewhere the launch runs its command lines itself
// and nothing happens.
void checkValuesForCmdExe(CatalogueCheck& check);

#endif  // AMBERSHORE_CHECKER_CMD_EXE_CHECK_H_
