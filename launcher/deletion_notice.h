// The line that tells a player which of their own files a launch deletes.
// The clean-up deletes every .dmo file in the game's folder, so that no
// demo file of a modification is left where the game would play it; a
// recording of the player's own, or anything else so named, goes with
// them. The deletion stays as it is: the line only says it before it
// happens, and how such a file is kept.
#ifndef AMBERSHORE_LAUNCHER_DELETION_NOTICE_H_
#define AMBERSHORE_LAUNCHER_DELETION_NOTICE_H_

#include <string>
#include <vector>

#include "launcher/launch_sequence.h"

// When the line is said, which decides what is deleted and the line's
// words.
enum class DeletionMoment {
  kBeforeMenu,     // a launch may follow; the player can still act
  kBeforeLaunch,   // --launch: the deletion follows the game
  kBeforeRestore,  // --restore: the deletion comes at once
};

// Gives the files, sorted byte for byte, that the clean-up would delete if
// the launch (or the restore) of |moment| ran in the folder that |listing|
// shows,
// besides the game's demo files set aside and what bears the name of one
// that an interrupted launch left aside. Empty when the launch would refuse
// before anything moves (the folder cannot be listed, an entry stands in
// the way of an aside name, a game file's name answers to several entries
// or to one that is not a regular file), which it says then, and for a
// restore that finds nothing set aside.
std::vector<std::string> filesTheCleanUpDeletes(const FolderListing& listing,
                                                DeletionMoment moment);

// The line, without its line end, that names |files| (as
// filesTheCleanUpDeletes gives them) and says how to keep such a file: at
// most a few names, then how many more. Empty when |files| is.
std::string deletionNotice(const std::vector<std::string>& files,
                           DeletionMoment moment);

#endif  // AMBERSHORE_LAUNCHER_DELETION_NOTICE_H_
