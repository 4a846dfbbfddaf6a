// Starts the chosen modification: nine commands, one after another.
#ifndef AMBERSHORE_LAUNCHER_LAUNCH_SEQUENCE_H_
#define AMBERSHORE_LAUNCHER_LAUNCH_SEQUENCE_H_

#include <functional>

#include "foundation/modification.h"

// Runs one command line and returns when it has finished; its result is
// not looked at.
using CommandRunner = std::function<void(const char* commandLine)>;

// The two command lines that a launch of a modification runs.
struct CommandLines {
  char game[kCommandBufferSize];        // TALVOR.EXE and its arguments
  char extraction[kCommandBufferSize];  // QUILLBOX.EXE and its arguments
};

// Builds both command lines for |mod| as the launch does; |modDirectory| as
// for launchModification.
void buildCommandLines(const Modification& mod, const char* modDirectory,
                       CommandLines* lines);

// Moves the game's demo files aside, extracts the modification's demo
// files, runs the game, then cleans up and restores the game's files.
// |modDirectory| is put in front of the group and con names; null counts as
// the empty text, the current directory.
void launchModification(const Modification& mod, const char* modDirectory,
                        const CommandRunner& run);

// The same, through the platform's command interpreter, inside a signal
// shield (platform/signal_shield.h): after a SIGTERM or SIGHUP the launch
// starts no more programs, runs its remaining built-in steps, and then ends
// the process by that signal.
void launchModification(const Modification& mod, const char* modDirectory);

#endif  // AMBERSHORE_LAUNCHER_LAUNCH_SEQUENCE_H_
