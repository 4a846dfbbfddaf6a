#include "checker/checks.h"

#include "foundation/game_folder.h"
#include "platform/program_lookup.h"

void checkPrograms(const std::string& folder, Findings& findings) {
  const std::string here = folder.empty() ? "." : folder;
  struct Program {
    const char* name;
    const char* without;  // what a launch cannot do without it
  } const programs[] = {
      {kArchiveTool, "no modification's demo files can be extracted"},
      {kGameProgram, "the game cannot be started"},
  };
  // A missing first program does not end the loop, so one check can report both.
  for (const Program& program : programs)
    if (findProgram(here, program.name).empty())
      findings.add(0, 0, Rule::kMissingProgram,
                   std::string("the launch finds no program ") +
                       inQuotes(program.name) +
                       ", neither in the game's folder nor on PATH, "
                       "where it looks: " +
                       program.without);
}
