// The files that a launch sets aside while a modification plays: the names
// it keeps the game's demo files under (DEMO1.TEMP_DMO and so on), what may
// bear them, and the watch over each file while the launch's programs run.
// One file per system behind the watch.
#ifndef AMBERSHORE_PLATFORM_ASIDE_GUARD_H_
#define AMBERSHORE_PLATFORM_ASIDE_GUARD_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/folder.h"

// An entry that answers to the aside name of the game's demo file number
// |demo| (an index of kGameDemoFiles) and is not the launch's own regular
// file spelt exactly so: the launch and the restore refuse to start while
// one is there.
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
// in any letter case and is not a regular file: the launch and the restore
// refuse to start while one is there.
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

// What has become of a watched file.
enum class AsideState {
  kSame,      // there, the same file, unchanged
  kChanged,   // the same file, written or changed since
  kReplaced,  // another entry bears its name now
  kGone,      // nothing bears its name: deleted, or renamed away
};

// What the guard notes of an entry, in the same fields on every system.
struct FileNote {
  std::uint64_t device = 0;  // the device, or the volume's serial number
  std::uint64_t file = 0;    // the inode, or the file ID
  std::uint64_t stamp = 0;   // the change time, or the last write time
  std::uint64_t stampFraction = 0;
  std::uint64_t size = 0;
  // Windows: the attributes; POSIX: 0, since a change of mode changes the
  // change time.
  std::uint64_t attributes = 0;
  bool regular = false;  // a regular file, not a folder or a link
};

// Takes note of whatever bears |name| in the current directory now, a link
// itself and not its target. Gives 0, kNoSuchEntry (folder.h), or the
// error when the system cannot tell. One file per system.
SystemError noteEntry(const std::string& name, FileNote* note);

// The watch over one file set aside: which file its name bears once the
// game's files are moved aside, and, before the clean-up, whether it is
// still there, the same file and unchanged. On Windows the file is also held
// open, shared for reading only, so that no program can delete, rename or
// write it. On POSIX a write that leaves both the size and the change time
// as they were (within the clock's grain) cannot be told.
class AsideGuard {
 public:
  AsideGuard() = default;
  ~AsideGuard();
  AsideGuard(const AsideGuard&) = delete;
  AsideGuard& operator=(const AsideGuard&) = delete;

  // Takes note of the regular file |name| of the current directory (and on
  // Windows holds it), without ever waiting on what it opens; false, with
  // why in |*err|, when it cannot, or when anything else bears the name (a
  // link is not followed). A guard that watched another file lets go of it
  // first.
  bool watch(const std::string& name, std::string* err);

  // Gives in |*state| what has become of the watched file, kGone when none
  // is watched; false, with why in |*err|, when the system cannot tell.
  bool check(AsideState* state, std::string* err) const;

  // Lets go of the file, so that it can be renamed; the note is kept.
  void release();

 private:
  // Opens the entry |name| and notes it in |*note|, keeping a regular file
  // open in handle_ or fd_ (anything else is let go at once). Gives 0 or
  // the error. One file per system.
  SystemError hold(const std::string& name, FileNote* note);

  std::string name_;
  bool watching_ = false;
  FileNote note_;
  void* handle_ = nullptr;  // Windows: the file held open
  int fd_ = -1;             // POSIX: the file kept open
};

// Whether the current directory has been removed since the program went
// into it (on POSIX its entry is gone and it has no links left).
bool currentFolderRemoved();

#endif  // AMBERSHORE_PLATFORM_ASIDE_GUARD_H_
