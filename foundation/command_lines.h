// The two command lines that a launch of a modification runs: the archive
// tool's and the game's. Shared by the launch, which runs them, and the
// checker, which shows them.
#ifndef AMBERSHORE_FOUNDATION_COMMAND_LINES_H_
#define AMBERSHORE_FOUNDATION_COMMAND_LINES_H_

#include "foundation/modification.h"
#include "foundation/text_utils.h"

struct CommandLines {
  char game[kCommandBufferSize];        // the game and its arguments
  char extraction[kCommandBufferSize];  // the archive tool and its arguments
};

// Builds both command lines for |mod|: the game with /g and the folder
// text and group, and /x with the folder text and con where there is a con;
// the archive tool with the folder text and group and the demo pattern.
// |modDirectory| is put in front of each name as it is; null counts as the
// empty text. Each line is cut at 1023 characters.
void buildCommandLines(const Modification& mod, const char* modDirectory,
                       CommandLines* lines);

#endif  // AMBERSHORE_FOUNDATION_COMMAND_LINES_H_
