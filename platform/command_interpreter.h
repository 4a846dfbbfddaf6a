// The steps of a launch: the fixed renames and deletion of the game's demo
// files, run over name_lookup.h the same way on every system (the program
// lines run in launch_processes.h, with no shell between).
//
// Names match without regard to the letters A-Z: a plain name means the
// entry spelt exactly so first, and only without one its other letter
// cases; '*' and '?' are wildcards (command_words.h). Only the current
// directory is looked in, and only through the listing that each step is
// handed: no step lists the folder itself. A failure comes back as its
// problem, for the caller to show; nothing here writes.
#ifndef AMBERSHORE_PLATFORM_COMMAND_INTERPRETER_H_
#define AMBERSHORE_PLATFORM_COMMAND_INTERPRETER_H_

#include <string>
#include <vector>

#include "platform/folder.h"

// What one step did, told apart as the launch needs it.
struct CommandResult {
  enum Kind {
    kDone,         // a step did its work, or a program ran to its end
    kNothingToDo,  // nothing answered to the name or the pattern
    kFailed,       // a rename or a deletion could not do its work, or a
                   // program that started could not be waited for
    kNotStarted,   // a program that could not be found or started
  };
  Kind kind = kDone;
  // kDone for a program: its exit status, or 128 plus the number of the
  // signal that ended it (on Windows its exit code).
  int programStatus = 0;
  // For kFailed and kNotStarted, and for a deletion with nothing to delete:
  // what says why, one line or several, without the last line's end.
  std::string problem;
};

// The current directory as one listing found it, for the steps to find
// their entries in.
struct FolderListing {
  std::vector<FolderEntry> entries;  // as the system listed them
  // Where the folder could not be listed whole: why not, one line without
  // its line end (|entries| then holds those read before it), and the
  // entries found all the same by their names spelt exactly so. Both are
  // empty otherwise.
  std::string unread;
  std::vector<FolderEntry> foundByName;
};

// Lists the current directory through |folder| (which names "."); where it
// cannot be listed whole, each of |names| that an entry bears spelt exactly
// so is found by that name, as "if exist" finds it in a folder that can be
// entered but not read.
FolderListing listForSteps(KeptFolder* folder,
                           const std::vector<std::string>& names);

// The rule every rename keeps: an entry of |listing| that bears |to| in
// any letter case is never replaced, unless it is |renamed| itself (a
// change of case). Gives that entry, or null where the rename may go ahead.
const FolderEntry* entryInTheWay(const std::vector<FolderEntry>& listing,
                                 const std::string& renamed,
                                 const std::string& to);

// "if exist FROM ren FROM TO": renames the one entry of |listing| that
// answers to |from| to the plain name |to|, by the rule of entryInTheWay;
// kNothingToDo when none answers.
CommandResult renameIfThere(const std::string& from, const std::string& to,
                            const FolderListing& listing);

// "if exist PATTERN del PATTERN": deletes the files (and links, as links)
// of |listing| that match |pattern|; a folder, a FIFO or a device stays.
CommandResult deleteIfThere(const std::string& pattern,
                            const FolderListing& listing);

#endif  // AMBERSHORE_PLATFORM_COMMAND_INTERPRETER_H_
