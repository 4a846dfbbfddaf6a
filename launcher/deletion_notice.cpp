#include "launcher/deletion_notice.h"

#include <algorithm>
#include <cstddef>

#include "foundation/game_folder.h"
#include "foundation/text_utils.h"
#include "platform/aside_guard.h"

namespace {

// A name in quotes, as one line can show it: a control character (a line
// end, say, which a POSIX name may hold) as \xNN.
std::string quoted(const std::string& name) {
  std::string shown = "'";
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      appendByteEscape(byte, &shown);
    } else {
      shown += c;
    }
  }
  return shown + "'";
}

// Beyond this many names the line gives the count of the rest; the
// checker's deleted-demo-files lists them all.
constexpr std::size_t kNamesShown = 5;

// "'A'", "'A' and 'B'", "'A', 'B' and 'C'", and past kNamesShown + 1
// names the first kNamesShown and "and N more".
std::string listed(const std::vector<std::string>& files) {
  const std::size_t shown =
      files.size() > kNamesShown + 1 ? kNamesShown : files.size();
  std::string text;
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text += i + 1 == shown && shown == files.size() ? " and " : ", ";
    text += quoted(files[i]);
  }
  if (shown < files.size())
    text += " and " + std::to_string(files.size() - shown) + " more";
  return text;
}

}  // namespace

std::vector<std::string> filesTheCleanUpDeletes(const FolderListing& listing,
                                                DeletionMoment moment) {
  if (refusedBeforeAnythingMoves(listing)) return {};
  const std::vector<FolderEntry>& entries = listing.entries;
  // What goes aside first, as the launch's move aside finds it.
  bool aside[kGameDemoCount];
  bool anyAside = false;
  std::vector<std::string> goAside;
  for (int n = 0; n < kGameDemoCount; ++n) {
    aside[n] = !entriesNamed(entries, kAsideDemoFiles[n]).empty();
    anyAside = anyAside || aside[n];
    if (aside[n]) continue;
    const std::vector<FolderEntry> game =
        entriesNamed(entries, kGameDemoFiles[n]);
    // "ren" refuses a name that several entries answer to.
    if (game.size() > 1) return {};
    for (const FolderEntry& entry : game) goAside.push_back(entry.name);
  }
  if (moment == DeletionMoment::kBeforeRestore && !anyAside) return {};
  // Beside a game's file that an interrupted launch left aside, what bears
  // its name is that launch's extracted file, which the line about the
  // file aside tells of; it is no file of the player's.
  auto interrupted = [&aside](const std::string& name) {
    for (int n = 0; n < kGameDemoCount; ++n)
      if (aside[n] && compareNoCase(name.c_str(), kGameDemoFiles[n]) == 0)
        return true;
    return false;
  };
  std::vector<std::string> files;
  for (const FolderEntry& entry : deletableNamed(entries, kDemoPattern))
    if (std::find(goAside.begin(), goAside.end(), entry.name) ==
            goAside.end() &&
        !interrupted(entry.name))
      files.push_back(entry.name);
  std::sort(files.begin(), files.end());
  return files;
}

std::string deletionNotice(const std::vector<std::string>& files,
                           DeletionMoment moment) {
  if (files.empty()) return "";
  const char* who = "a launch";
  if (moment == DeletionMoment::kBeforeLaunch) who = "this launch";
  if (moment == DeletionMoment::kBeforeRestore) who = "the restore";
  std::string keep;
  if (moment == DeletionMoment::kBeforeMenu) {
    const char* them = files.size() == 1 ? "it" : "them";
    keep = std::string("to keep ") + them + ", leave the menu and move " +
           them + " out of this folder";
  } else {
    keep = "to keep such a file, move it out of this folder before ";
    keep += moment == DeletionMoment::kBeforeLaunch ? "a launch"
                                                    : "a restore or a launch";
  }
  // The pattern's extension, as in ".dmo".
  return std::string("ambershore: ") + who + " deletes " + listed(files) +
         " (every " + (kDemoPattern + 1) + " file here but the game's " +
         kGameDemoFiles[0] + " to " + kGameDemoFiles[kGameDemoCount - 1] +
         "); " + keep;
}
