#include "launcher/launch_sequence.h"

#include <cstring>

#include "foundation/text_utils.h"
#include "platform/command_interpreter.h"
#include "platform/signal_shield.h"

namespace {

// The game's demo files stay safe under their .TEMP_DMO names while the
// modification's own are extracted, played and deleted.
const char* const kMoveAside[] = {
    "if exist DEMO1.DMO ren DEMO1.DMO DEMO1.TEMP_DMO",
    "if exist DEMO2.DMO ren DEMO2.DMO DEMO2.TEMP_DMO",
    "if exist DEMO3.DMO ren DEMO3.DMO DEMO3.TEMP_DMO",
};
const char kDeleteExtracted[] = "if exist *.dmo del *.dmo";
const char* const kRestore[] = {
    "if exist DEMO1.TEMP_DMO ren DEMO1.TEMP_DMO DEMO1.DMO",
    "if exist DEMO2.TEMP_DMO ren DEMO2.TEMP_DMO DEMO2.DMO",
    "if exist DEMO3.TEMP_DMO ren DEMO3.TEMP_DMO DEMO3.DMO",
};

void startBuffer(char (&buffer)[kCommandBufferSize], const char* program) {
  std::memset(buffer, 0, sizeof buffer);
  appendBounded(buffer, program);
}

}  // namespace

void buildCommandLines(const Modification& mod, const char* modDirectory,
                       CommandLines* lines) {
  const char* folder = modDirectory == nullptr ? "" : modDirectory;

  char(&cmd)[kCommandBufferSize] = lines->game;
  startBuffer(cmd, "TALVOR.EXE");
  appendBounded(cmd, " /g");
  appendBounded(cmd, folder);
  appendBounded(cmd, mod.group());
  if (mod.con()[0] != '\0') {
    appendBounded(cmd, " /x");
    appendBounded(cmd, folder);
    appendBounded(cmd, mod.con());
  }

  char(&cmd2)[kCommandBufferSize] = lines->extraction;
  startBuffer(cmd2, "QUILLBOX.EXE");
  appendBounded(cmd2, " ");
  appendBounded(cmd2, folder);
  appendBounded(cmd2, mod.group());
  appendBounded(cmd2, " *.dmo");
}

void launchModification(const Modification& mod, const char* modDirectory,
                        const CommandRunner& run) {
  CommandLines lines;
  buildCommandLines(mod, modDirectory, &lines);
  const char* cmd = lines.game;
  const char* cmd2 = lines.extraction;

  for (const char* line : kMoveAside) run(line);
  run(cmd2);
  run(cmd);
  run(kDeleteExtracted);
  for (const char* line : kRestore) run(line);
}

void launchModification(const Modification& mod, const char* modDirectory) {
  // From the first command to the last the launcher is not ended half-way,
  // so the game's demo files always get their names back. The launch is the
  // program's last work, so Ctrl-C stays ignored to the end.
  beginSignalShield();
  launchModification(mod, modDirectory,
                     [](const char* line) { runCommand(line); });
  endSignalShieldAtExit();
}
