// Starts the chosen modification: nine commands, one after another, with
// the move aside of the game's demo files checked before anything is
// launched.
#ifndef AMBERSHORE_LAUNCHER_LAUNCH_SEQUENCE_H_
#define AMBERSHORE_LAUNCHER_LAUNCH_SEQUENCE_H_

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "foundation/command_lines.h"
#include "foundation/modification.h"
#include "platform/aside_guard.h"
#include "platform/command_interpreter.h"
#include "platform/folder.h"

// The exit statuses of a launch: every step did its work (the programs'
// own exit codes say nothing about the launch), or one did not.
constexpr int kLaunchDone = 0;
constexpr int kLaunchFailed = 1;

// What a launch needs of its surroundings: its steps (command_interpreter.h)
// and the interpreter's name lookup in the current directory (whether an
// entry answers to a name as "if exist" and "ren" find it).
struct LaunchPlatform {
  // "if exist FROM ren FROM TO" and "if exist PATTERN del PATTERN".
  std::function<CommandResult(const char* from, const char* to)> renameIfThere;
  std::function<CommandResult(const char* pattern)> deleteIfThere;
  // The archive tool's line and the game's.
  std::function<CommandResult(const char* commandLine)> runProgram;
  std::function<bool(const char* name)> exists;
  // Whether several entries answer to |name| and none is spelt so, which
  // "ren" refuses.
  std::function<bool(const char* name)> ambiguous;
  // Waits, after the game, until every program started for the launch has
  // ended (what the game or the archive tool left running too); false when
  // some could not be ended, after saying so on the second stream.
  std::function<bool(std::FILE* out, std::FILE* err)> awaitPrograms;
  // The entries of the current directory, as listFolder gives them.
  std::function<SystemError(std::vector<FolderEntry>* entries)> list;
  // The watch over the file under the aside name of the game's demo file
  // number |n| while the programs run (aside_guard.h): watchAside gives 0 or
  // the error, checkAside what has become of the file, and releaseAside
  // lets go of it just before it is given back.
  std::function<SystemError(int n)> watchAside;
  std::function<AsideCheck(int n)> checkAside;
  std::function<void(int n)> releaseAside;
  // Whether the current directory has been removed (currentFolderRemoved).
  std::function<bool()> folderRemoved;
};

// Moves the game's demo files aside, checks that each one has gone, and
// only then extracts the modification's demo files, runs the game, cleans
// up and restores the game's files. |modDirectory| is put in front of the
// group and con names; null counts as the empty text, the current
// directory.
//
// An entry that answers to an aside name but is not a regular file spelt
// exactly so (aside_names.h), or a folder that cannot be listed, stops the
// launch before anything moves: one "ERROR: " line on |out| for each, and
// kLaunchFailed. A game demo file that is still there without its aside
// name stops the launch before the archive tool: the files moved aside are
// given back, "ERROR: Could not move DEMOn.DMO aside; nothing was launched."
// goes to |out| and the reason to |err|, and the result is kLaunchFailed. An
// aside name already there holds the game's file from an interrupted launch:
// one line on |err| says so, and the launch goes on. Each file aside is
// watched from then on; one that cannot be is given back with the others
// and stops the launch as a failed move aside does. A program that could
// not be started, or a clean-up step that failed, is told on |err| after the
// step and makes the result kLaunchFailed; the sequence runs to its end all
// the same. The clean-up waits until every program started for the launch
// has ended (LaunchPlatform::awaitPrograms). The sequence also runs to its
// end when a program deleted, renamed, replaced or changed a file aside: a
// line on |err| names it, and one that is gone or replaced is not given
// back. A game folder removed while the programs ran gets a line, and
// nothing more is done in it.
int launchModification(const Modification& mod, const char* modDirectory,
                       const LaunchPlatform& platform, std::FILE* out = stdout,
                       std::FILE* err = stderr);

// Gives back an interrupted launch's files without launching anything:
// where some aside name is there, the launch's clean-up (the deletion of the
// demo files and the three restores) runs as that launch would have run
// it, after a game file not yet moved aside has been moved aside, as at the
// start of a launch, so that the deletion spares it. Otherwise nothing
// changes. One line on |out| says which. Gives kLaunchDone, or
// kLaunchFailed when a step failed. It refuses, before anything moves, as
// the launch does.
int restoreInterruptedLaunch(const LaunchPlatform& platform,
                             std::FILE* out = stdout, std::FILE* err = stderr);

// The line, without its line end, that says before the menu which of the
// game's demo files an interrupted launch left aside (each a regular file
// under its aside name, spelt so), and how they come back; empty when none
// is, and when the folder cannot be listed or holds an entry that the
// launch would refuse, which the launch then says.
std::string leftAsideLine(const LaunchPlatform& platform);

// The platform's own: the command interpreter and its name lookup.
LaunchPlatform platformLaunch();

#endif  // AMBERSHORE_LAUNCHER_LAUNCH_SEQUENCE_H_
