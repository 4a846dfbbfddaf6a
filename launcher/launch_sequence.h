// Starts the chosen modification: nine commands, one after another, with
// the move aside of the game's demo files checked before anything is
// launched.
#ifndef AMBERSHORE_LAUNCHER_LAUNCH_SEQUENCE_H_
#define AMBERSHORE_LAUNCHER_LAUNCH_SEQUENCE_H_

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/modification.h"
#include "platform/aside_guard.h"
#include "platform/command_interpreter.h"
#include "platform/folder.h"
#include "platform/launch_processes.h"
#include "platform/name_lookup.h"

// The exit statuses of a launch: every step did its work (the programs'
// own exit codes say nothing about the launch), or one did not.
constexpr int kLaunchDone = 0;
constexpr int kLaunchFailed = 1;

// The watch over the game's demo files set aside while the programs run,
// each by its number |n| in kGameDemoFiles (aside_guard.h).
class AsideWatch {
 public:
  virtual ~AsideWatch() = default;
  // Takes note of the file under the aside name of demo file |n|; false,
  // with why in |*err|, when it cannot.
  virtual bool watch(int n, std::string* err) = 0;
  // Gives in |*state| what has become of it since; false, with why in
  // |*err|, when the system cannot tell.
  virtual bool check(int n, AsideState* state, std::string* err) = 0;
  // Lets go of it, just before it is given back.
  virtual void release(int n) = 0;
  // Whether the current directory, and the files aside with it, has been
  // removed meanwhile.
  virtual bool folderRemoved() = 0;
};

// What a launch asks of its system: list the folder, rename and delete in
// it (command_interpreter.h), run the program lines and await what they
// left running (launch_processes.h), and watch the files aside.
struct LaunchPlatform {
  // The current directory's listing, as listForSteps gives it: where it
  // cannot be listed whole, the game's demo files and their aside names are
  // found all the same where an entry is spelt exactly so.
  std::function<FolderListing()> list;
  // "if exist FROM ren FROM TO" and "if exist PATTERN del PATTERN", which
  // find their entries in |listing|, the folder as it stands.
  using Listed = const FolderListing&;
  std::function<CommandResult(const char* from, const char* to, Listed)>
      renameIfThere;
  std::function<CommandResult(const char* pattern, Listed)> deleteIfThere;
  // The archive tool's line and the game's.
  std::function<CommandResult(const char* commandLine)> runCommandLine;
  // Waits, after the game, until every program started for the launch has
  // ended (what the game or the archive tool left running too), telling
  // |report| as it goes; false, with why in |*err|, when some could not be
  // ended: the clean-up then does not run.
  std::function<bool(const LaunchProcesses::WaitReport& report,
                     std::string* err)>
      awaitPrograms;
  std::shared_ptr<AsideWatch> aside;
};

// Launches |mod| (|modDirectory| goes before its group and con names; null:
// the current directory): sets the game's demo files aside, runs the archive
// tool and the game, waits for every program of the launch, deletes the demo
// files and gives the game's back. Gives kLaunchDone, or kLaunchFailed when
// it refused or a step failed ("ERROR: " lines on |out|, reasons on |err|);
// a wait that fails leaves the game's files aside.
int launchModification(const Modification& mod, const char* modDirectory,
                       const LaunchPlatform& platform,
                       std::ostream& out = std::cout,
                       std::ostream& err = std::cerr);

// Gives back an interrupted launch's files without launching anything:
// where some aside name is there, the launch's clean-up (the deletion of the
// demo files and the three restores) runs as that launch would have run
// it, after a game file not yet moved aside has been moved aside, as at the
// start of a launch, so that the deletion spares it. Otherwise nothing
// changes. One line on |out| says which. Gives kLaunchDone, or
// kLaunchFailed when a step failed. It refuses, before anything moves, as
// the launch does.
int restoreInterruptedLaunch(const LaunchPlatform& platform,
                             std::ostream& out = std::cout,
                             std::ostream& err = std::cerr);

// Whether a launch in the folder that |listing| shows refuses before
// anything moves: the folder cannot be listed whole, an entry stands in the
// way of an aside name, or one under a game file's name is no regular file.
bool refusedBeforeAnythingMoves(const FolderListing& listing);

// The line, without its line end, that says before the menu which of the
// game's demo files an interrupted launch left aside in the folder that
// |listing| shows (each a regular file under its aside name, spelt so), and
// how they come back; empty when none is, and when the launch would refuse,
// which it then says.
std::string leftAsideLine(const FolderListing& listing);

// The line, without its line end, that says that the launch was cut short
// before its end (|how|: what became of it), which of the game's demo files
// are aside now in the folder that |listing| shows, that programs of the
// launch may still be running, and that --restore gives the files back once
// they have ended.
std::string cutShortLine(const FolderListing& listing, const std::string& how);

// The platform's own: the command interpreter and its name lookup; it runs
// no program (runCommandLine and awaitPrograms are left empty).
LaunchPlatform platformLaunch();

// |platform|, with its program lines run and its programs awaited through
// |processes|, which must outlive it.
LaunchPlatform withPrograms(LaunchPlatform platform,
                            LaunchProcesses* processes);

#endif  // AMBERSHORE_LAUNCHER_LAUNCH_SEQUENCE_H_
