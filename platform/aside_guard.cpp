#include "platform/aside_guard.h"

#include <algorithm>

#include "foundation/game_folder.h"
#include "foundation/text_utils.h"

namespace {

// Sorts |entries| by the game's file that each is about, then by name, so
// that what is said never depends on the order of the listing.
template <typename Entry>
void sortByDemoThenName(std::vector<Entry>* entries) {
  std::sort(
      entries->begin(), entries->end(), [](const Entry& a, const Entry& b) {
        return a.demo != b.demo ? a.demo < b.demo : a.entry.name < b.entry.name;
      });
}

}  // namespace

// A launch writes the aside names only spelt exactly so, and only ever as
// regular files, so only such an entry is the game's file left aside by an
// interrupted launch. Anything else that answers to one (a folder, a link,
// a FIFO, or another letter case, which the interpreter's name rule finds
// all the same) must not be given back in place of the game's file, nor
// hide it.
std::vector<StrayAsideEntry> strayAsideEntries(
    const std::vector<FolderEntry>& entries) {
  std::vector<StrayAsideEntry> strays;
  for (const FolderEntry& entry : entries) {
    for (int n = 0; n < kGameDemoCount; ++n) {
      const char* aside = kAsideDemoFiles[n];
      if (compareNoCase(entry.name.c_str(), aside) != 0) continue;
      if (entry.name != aside || entry.kind != EntryKind::kFile)
        strays.push_back(StrayAsideEntry{entry, n});
      break;
    }
  }
  sortByDemoThenName(&strays);
  return strays;
}

std::string whatItIs(EntryKind kind) {
  switch (kind) {
    case EntryKind::kFolder:
      return "it is a folder";
    case EntryKind::kLink:
      return "it is a symbolic link";
    case EntryKind::kOther:
      return "it is not a regular file";
    case EntryKind::kFile:
      break;
  }
  return "";
}

std::string whyNotAside(const StrayAsideEntry& stray) {
  if (stray.entry.kind != EntryKind::kFile) return whatItIs(stray.entry.kind);
  return std::string("a launch names it ") + kAsideDemoFiles[stray.demo];
}

// A launch moves only a regular file aside, the only kind that it can watch
// and give back as it was (a FIFO would block whoever opens it, a link or a
// folder would be given back as something else), and a non-file left
// beside the game's file would keep that file from coming back.
std::vector<OddDemoEntry> oddGameDemoEntries(
    const std::vector<FolderEntry>& entries) {
  std::vector<OddDemoEntry> odd;
  for (const FolderEntry& entry : entries) {
    if (entry.kind == EntryKind::kFile) continue;
    for (int n = 0; n < kGameDemoCount; ++n) {
      if (compareNoCase(entry.name.c_str(), kGameDemoFiles[n]) != 0) continue;
      odd.push_back(OddDemoEntry{entry, n});
      break;
    }
  }
  sortByDemoThenName(&odd);
  return odd;
}

AsideGuard::~AsideGuard() { release(); }

// The clean-up deletes the demo files by name, so a file that a program
// deleted, renamed, replaced or wrote meanwhile must be told, and a stranger
// never given back in the game file's place.
bool AsideGuard::watch(const std::string& name, std::string* err) {
  release();
  watching_ = false;
  FileNote note;
  const SystemError error = hold(name, &note);
  if (error != 0) {
    *err = describeSystemError(error);
    return false;
  }
  if (!note.regular) {
    *err = "not a regular file";
    return false;
  }
  name_ = name;
  note_ = note;
  watching_ = true;
  return true;
}

bool AsideGuard::check(AsideState* state, std::string* err) const {
  FileNote now;
  const SystemError error = watching_ ? noteEntry(name_, &now) : kNoSuchEntry;
  if (error == kNoSuchEntry) {
    *state = AsideState::kGone;
  } else if (error != 0) {
    *err = describeSystemError(error);
    return false;
  } else if (now.device != note_.device || now.file != note_.file ||
             !now.regular) {
    // The watched file is a regular one: anything else is another entry.
    *state = AsideState::kReplaced;
  } else if (now.stamp != note_.stamp ||
             now.stampFraction != note_.stampFraction ||
             now.size != note_.size || now.attributes != note_.attributes) {
    *state = AsideState::kChanged;
  } else {
    *state = AsideState::kSame;
  }
  return true;
}
