/*
 * Builds the game's and the archive tool's command lines piece by piece in the caller's fixed
 * buffers, each begun afresh with its program name.
 */
#include "foundation/command_lines.h"

#include <cstring>

#include "foundation/game_folder.h"

namespace {

void startBuffer(char (&buffer)[kCommandBufferSize], const char* program) {
  std::memset(buffer, 0, sizeof buffer);
  appendBounded(buffer, program);
}

}  // namespace

void buildCommandLines(const Modification& mod, const char* modDirectory,
                       CommandLines* lines) {
  const char* folder = modDirectory == nullptr ? "" : modDirectory;

  char(&cmd)[kCommandBufferSize] = lines->game;
  startBuffer(cmd, kGameProgram);
  appendBounded(cmd, " /g");
  // No separator is added: "C:\GAMES\MODS\" and "H0000001.ARC" give
  // "/gC:\GAMES\MODS\H0000001.ARC", so the folder text must bring its own final backslash.
  appendBounded(cmd, folder);
  appendBounded(cmd, mod.group());
  // Without a con, /x would name the bare folder.
  if (mod.con()[0] != '\0') {
    appendBounded(cmd, " /x");
    appendBounded(cmd, folder);
    appendBounded(cmd, mod.con());
  }

  char(&cmd2)[kCommandBufferSize] = lines->extraction;
  startBuffer(cmd2, kArchiveTool);
  appendBounded(cmd2, " ");
  appendBounded(cmd2, folder);
  appendBounded(cmd2, mod.group());
  appendBounded(cmd2, " ");
  appendBounded(cmd2, kDemoPattern);
}
