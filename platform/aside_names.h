// The names that a launch keeps the game's demo files under while a
// modification plays (DEMO1.TEMP_DMO and so on), and what may bear them.
//
// A launch writes only those names, spelt exactly so, and only ever as
// regular files, so only such an entry is the game's file left aside by an
// interrupted launch. Anything else that answers to one (a folder, a link,
// a FIFO, or an entry spelt in other letter case, which "if exist" and
// "ren" would find all the same) must not be given back in place of the
// game's file, nor hide it: the launch and the restore refuse to start
// while one is there, and the checker says so.
#ifndef AMBERSHORE_PLATFORM_ASIDE_NAMES_H_
#define AMBERSHORE_PLATFORM_ASIDE_NAMES_H_

#include <string>
#include <vector>

#include "platform/folder.h"

// An entry that answers to the aside name of the game's demo file number
// |demo| (an index of kGameDemoFiles) and is not the launch's own.
struct StrayAsideEntry {
  FolderEntry entry;
  int demo;
};

// The strays among |entries| (a folder's listing), in the order of the
// demo files and then of their names, byte for byte.
std::vector<StrayAsideEntry> strayAsideEntries(
    const std::vector<FolderEntry>& entries);

// Why |stray| is not the launch's own, for a line that names it: "it is a
// folder", "a launch names it DEMO1.TEMP_DMO" and so on.
std::string whyNotAside(const StrayAsideEntry& stray);

// An entry that answers to the name of the game's demo file number |demo|
// in any letter case and is not a regular file. A launch moves only a
// regular file aside, the only kind that it can watch and give back as it
// was (a FIFO would block whoever opens it, a link or a folder would be
// given back as something else), and a non-file left beside the game's
// file would keep that file from coming back; so the launch and the
// restore refuse to start while one is there.
struct OddDemoEntry {
  FolderEntry entry;
  int demo;
};

// The odd entries among |entries|, in the order of the demo files and then
// of their names, byte for byte.
std::vector<OddDemoEntry> oddGameDemoEntries(
    const std::vector<FolderEntry>& entries);

// What an entry of |kind| is, for a line that names it: "it is a folder",
// "it is a symbolic link", "it is not a regular file" (empty for a file).
std::string whatItIs(EntryKind kind);

#endif  // AMBERSHORE_PLATFORM_ASIDE_NAMES_H_
