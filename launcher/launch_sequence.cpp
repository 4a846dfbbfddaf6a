#include "launcher/launch_sequence.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "foundation/game_folder.h"
#include "foundation/text_utils.h"
#include "platform/aside_guard.h"
#include "platform/name_lookup.h"

namespace {

// One listing of the current directory, from which the names that answer
// to a word are told as "if exist" and "ren" find them, without listing
// the folder again for each, and which the steps are handed. Where it could
// not be listed whole, it still holds the launch's names that are spelt
// exactly so (LaunchPlatform::list).
class Listing {
 public:
  Listing() = default;
  explicit Listing(const LaunchPlatform& platform) : listing_(platform.list()) {
    entries_ = listing_.entries;
    entries_.insert(entries_.end(), listing_.foundByName.begin(),
                    listing_.foundByName.end());
  }
  bool whole() const { return listing_.unread.empty(); }
  // Why the folder could not be listed whole; empty where it was.
  const std::string& unread() const { return listing_.unread; }
  // What was listed, and what was found by its name.
  const std::vector<FolderEntry>& entries() const { return entries_; }
  bool exists(const char* name) const {
    return !entriesNamed(entries_, name).empty();
  }
  // Whether several entries answer to |name| and none is spelt so.
  bool ambiguous(const char* name) const {
    return entriesNamed(entries_, name).size() > 1;
  }
  // What a step is given to find its entries in.
  const FolderListing& forStep() const { return listing_; }

 private:
  FolderListing listing_;
  std::vector<FolderEntry> entries_;
};

// What a step did that the launch reports: its problem lines go to |err|.
// Gives whether the step did what it is there for, or had nothing to do.
bool checked(const CommandResult& result, std::ostream& out,
             std::ostream& err) {
  if (result.kind == CommandResult::kFailed ||
      result.kind == CommandResult::kNotStarted) {
    // What the player saw before the problem comes before its line.
    out.flush();
    err << result.problem << "\n";
    return false;
  }
  return true;
}

// A step's listing need only be right about the step's own names: the
// steps of the game's demo file number |n| touch only its two names.
CommandResult moveAsideStep(const LaunchPlatform& platform,
                            const Listing& listing, int n) {
  return platform.renameIfThere(kGameDemoFiles[n], kAsideDemoFiles[n],
                                listing.forStep());
}

bool giveBack(const LaunchPlatform& platform, const Listing& listing, int n,
              std::ostream& out, std::ostream& err) {
  return checked(platform.renameIfThere(kAsideDemoFiles[n], kGameDemoFiles[n],
                                        listing.forStep()),
                 out, err);
}

// Which of the game's files aside is watched while the programs run.
using Watched = bool[kGameDemoCount];

// Says what became of a watched file aside that is not as it was; gives
// whether it is still the game's file, to be given back.
bool reportAside(int n, AsideState state, std::ostream& err) {
  const char* aside = kAsideDemoFiles[n];
  const char* game = kGameDemoFiles[n];
  switch (state) {
    case AsideState::kSame:
      return true;
    case AsideState::kChanged:
      err << "ambershore: " << aside << ", the game's " << game
          << " set aside, was changed while the programs ran; it is given "
             "back as it is now\n";
      return true;
    case AsideState::kReplaced:
      err << "ambershore: " << aside << " is no longer the game's " << game
          << " that the launch set aside: another entry took its place while "
             "the programs ran; it is not given back as "
          << game << ": rename or remove it\n";
      return false;
    case AsideState::kGone:
      break;
  }
  err << "ambershore: " << aside << ", the game's " << game
      << " set aside, was deleted or renamed while the programs ran; it "
         "cannot be given back\n";
  return false;
}

// Says that the system cannot tell what became of the watched file aside
// number |n|, for the reason |why|: it is not given back.
void reportUntold(int n, const std::string& why, std::ostream& err) {
  err << "ambershore: " << kAsideDemoFiles[n]
      << ": cannot tell whether it is still the game's " << kGameDemoFiles[n]
      << " set aside: " << why << "; it is not given back\n";
}

// Says that an entry answers to the aside name of the game's demo file
// number |n|, where the launch set nothing aside, and names it as the
// folder spells it.
void reportMadeAside(const Listing& listing, int n, std::ostream& err) {
  const char* aside = kAsideDemoFiles[n];
  std::vector<std::string> names;
  for (const FolderEntry& entry : listing.entries())
    if (compareNoCase(entry.name.c_str(), aside) == 0)
      names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  if (names.empty()) names.push_back(aside);
  for (const std::string& name : names)
    err << "ambershore: " << name
        << " was made while the programs ran, and the launch had set "
           "nothing aside as "
        << aside << "; it is not given back as " << kGameDemoFiles[n]
        << ": rename or remove it\n";
}

// Says that an entry in other letter case was made beside the file aside
// of the game's demo file number |n|, and names each as the folder spells
// it; gives whether there was one. The listing before the launch refused
// any such entry, so a program made it; it stays where it is, and would
// refuse the next launch.
bool reportMadeBesideAside(const Listing& listing, int n, std::ostream& out,
                           std::ostream& err) {
  const char* aside = kAsideDemoFiles[n];
  if (!listing.whole()) return false;
  // Only where the file aside is listed too: a file system that ignores
  // letter case may list the file itself in other letter case.
  bool asideListed = false;
  std::vector<std::string> names;
  for (const FolderEntry& entry : listing.entries()) {
    if (entry.name == aside)
      asideListed = true;
    else if (compareNoCase(entry.name.c_str(), aside) == 0)
      names.push_back(entry.name);
  }
  if (!asideListed || names.empty()) return false;
  std::sort(names.begin(), names.end());
  out.flush();
  for (const std::string& name : names)
    err << "ambershore: " << name << " was made beside " << aside
        << ", the game's " << kGameDemoFiles[n]
        << " set aside, while the programs ran; it is not given back as "
        << kGameDemoFiles[n] << ": rename or remove it\n";
  return true;
}

// The deletion of the demo files and the three restores; false when one
// of them failed. |watched| (none for a restore, which runs no program)
// says which files aside were watched: each is checked first, and one
// that is no longer the game's is left where it is; so is anything that
// answers to an aside name under which nothing was watched, and an entry
// in other letter case beside a file aside that was.
bool cleanUp(const LaunchPlatform& platform, const Watched* watched,
             std::ostream& out, std::ostream& err) {
  bool done = true;
  bool givenBack[kGameDemoCount] = {true, true, true};
  if (watched != nullptr && platform.aside->folderRemoved()) {
    for (int n = 0; n < kGameDemoCount; ++n)
      if ((*watched)[n]) platform.aside->release(n);
    out.flush();
    err << "ambershore: the game's folder was removed while the programs "
           "ran, and the game's demo files set aside with it\n";
    return false;
  }
  // The checks and the deletion change nothing that they read in the
  // folder: one listing serves them all.
  const Listing now(platform);
  if (watched != nullptr) {
    for (int n = 0; n < kGameDemoCount; ++n) {
      if (!(*watched)[n]) {
        // Nothing was set aside under this name, so whatever answers to it
        // now is a program's, in any letter case that "ren" would find.
        if (!now.exists(kAsideDemoFiles[n])) continue;
        out.flush();
        reportMadeAside(now, n, err);
        givenBack[n] = false;
        done = false;
        continue;
      }
      AsideState state = AsideState::kSame;
      std::string why;
      if (!platform.aside->check(n, &state, &why)) {
        out.flush();
        reportUntold(n, why, err);
        givenBack[n] = false;
        done = false;
      } else if (state != AsideState::kSame) {
        out.flush();
        givenBack[n] = reportAside(n, state, err);
        done = false;
      }
      if (reportMadeBesideAside(now, n, out, err)) done = false;
    }
  }
  done =
      checked(platform.deleteIfThere(kDemoPattern, now.forStep()), out, err) &&
      done;
  const Listing deleted(platform);
  for (int n = 0; n < kGameDemoCount; ++n) {
    if (watched != nullptr && (*watched)[n]) platform.aside->release(n);
    if (givenBack[n]) done = giveBack(platform, deleted, n, out, err) && done;
  }
  return done;
}

// "A", "A and B", "A, B and C": the names of |of| for the game's demo files
// numbered in |which|.
std::string listOfNames(const std::vector<int>& which, const char* const* of) {
  std::string text;
  for (std::size_t i = 0; i < which.size(); ++i) {
    if (i > 0) text += i + 1 == which.size() ? " and " : ", ";
    text += of[which[i]];
  }
  return text;
}

// Says, when the wait for the launch's programs failed, that the clean-up
// does not run and what that leaves: a program that is still there could
// write over a game file given back, and anything deleted now could come
// back. The guards hold on to the files until the launcher ends.
void leaveAside(const Watched& watched, std::ostream& out, std::ostream& err) {
  std::vector<int> aside;
  for (int n = 0; n < kGameDemoCount; ++n)
    if (watched[n]) aside.push_back(n);
  out.flush();
  err << "ambershore: the clean-up does not run while a program of the "
         "launch may still write in the folder";
  if (aside.empty()) {
    err << "; the game had no demo file to set aside, and the demo files "
           "there now are the launch's: delete them once it has ended\n";
    return;
  }
  const bool one = aside.size() == 1;
  err << ": " << listOfNames(aside, kAsideDemoFiles)
      << (one ? " keeps" : " keep") << " the game's "
      << listOfNames(aside, kGameDemoFiles)
      << "; once every program of the launch has ended, ambershore "
         "--restore gives "
      << (one ? "it" : "them") << " back\n";
}

// Says that |demoFile| could not be moved aside, and why.
void refuse(const char* demoFile, const char* nothingDone,
            const CommandResult& result, std::ostream& out, std::ostream& err) {
  out << "ERROR: Could not move " << demoFile << " aside; " << nothingDone
      << ".\n";
  out.flush();
  err << result.problem << "\n";
}

// Whether something stands in the way of the aside names, which would then
// be given back in place of the game's files or hide them: each one gets a
// line, and so does a folder that cannot be listed, since only a listing
// shows them (and the clean-up could not find the demo files either).
bool refuseStrays(const Listing& listing, const char* nothingDone,
                  std::ostream& out, std::ostream& err) {
  const std::vector<FolderEntry>& entries = listing.entries();
  if (!listing.whole()) {
    out << "ERROR: Could not read this folder; " << nothingDone << ".\n";
    out.flush();
    err << "ambershore: " << listing.unread() << "\n";
    return true;
  }
  const std::vector<StrayAsideEntry> strays = strayAsideEntries(entries);
  for (const StrayAsideEntry& stray : strays)
    out << "ERROR: " << stray.entry.name << " is not the game's "
        << kGameDemoFiles[stray.demo] << " set aside by a launch ("
        << whyNotAside(stray) << "); rename or remove it; " << nothingDone
        << ".\n";
  // Only a regular file goes aside; anything else under a game file's name
  // would be opened to be watched (a FIFO blocks), given back as something
  // else, or keep the game's file from coming back.
  const std::vector<OddDemoEntry> odd = oddGameDemoEntries(entries);
  for (const OddDemoEntry& entry : odd)
    out << "ERROR: " << entry.entry.name << " is not the game's demo file ("
        << whatItIs(entry.entry.kind) << "); rename or remove it; "
        << nothingDone << ".\n";
  return !strays.empty() || !odd.empty();
}

// Moves the game's demo files aside and checks that each one has gone;
// false, after giving back the files it did move and saying so, when one
// is still there. An aside name already there, in any letter case, holds
// the game's file, left by a launch that was ended before its clean-up;
// the move aside then refuses by the rename's rule (entryInTheWay), as it
// must, and the DEMOn.DMO beside it is that launch's extracted file. The
// give-back keeps the same rule: a game file that the clean-up could not
// delete is never replaced. |leftAside| says which were there before, and
// |*after| is the folder's listing once the moves are done.
bool moveAside(const LaunchPlatform& platform, const Listing& before,
               const char* nothingDone, bool (&leftAside)[kGameDemoCount],
               Listing* after, std::ostream& out, std::ostream& err) {
  for (int n = 0; n < kGameDemoCount; ++n)
    leftAside[n] = entryInTheWay(before.entries(), kGameDemoFiles[n],
                                 kAsideDemoFiles[n]) != nullptr;
  // A name that ren refuses for answering to several entries is refused
  // before anything moves: giving back a file already moved aside could
  // then meet another letter case of its name, left in place, and fail.
  for (int n = 0; n < kGameDemoCount; ++n) {
    if (leftAside[n] || !before.ambiguous(kGameDemoFiles[n])) continue;
    const CommandResult refused = moveAsideStep(platform, before, n);
    refuse(kGameDemoFiles[n], nothingDone, refused, out, err);
    return false;
  }
  CommandResult moved[kGameDemoCount];
  for (int n = 0; n < kGameDemoCount; ++n)
    moved[n] = moveAsideStep(platform, before, n);
  // A game file that is still there under its name, with no aside name
  // beside it, would be deleted by the clean-up.
  *after = Listing(platform);
  for (int n = 0; n < kGameDemoCount; ++n) {
    if (!after->exists(kGameDemoFiles[n]) || after->exists(kAsideDemoFiles[n]))
      continue;
    for (int m = 0; m < kGameDemoCount; ++m) {
      if (!leftAside[m] && moved[m].kind == CommandResult::kDone)
        giveBack(platform, *after, m, out, err);
    }
    refuse(kGameDemoFiles[n], nothingDone, moved[n], out, err);
    return false;
  }
  return true;
}

// Watches each file aside from now on. When one cannot be watched, every
// watch ends, the files that this launch moved are given back and the
// launch stops, as when a move aside fails. |moved| is the folder's
// listing after the move aside.
bool watchAside(const LaunchPlatform& platform, const Listing& moved,
                const bool (&leftAside)[kGameDemoCount], Watched* watched,
                std::ostream& out, std::ostream& err) {
  bool aside[kGameDemoCount];
  for (int n = 0; n < kGameDemoCount; ++n) {
    aside[n] = moved.exists(kAsideDemoFiles[n]);
    (*watched)[n] = false;
  }
  for (int n = 0; n < kGameDemoCount; ++n) {
    if (!aside[n]) continue;
    std::string why;
    if (platform.aside->watch(n, &why)) {
      (*watched)[n] = true;
      continue;
    }
    for (int m = 0; m < kGameDemoCount; ++m) {
      if ((*watched)[m]) platform.aside->release(m);
      if (aside[m] && !leftAside[m]) giveBack(platform, moved, m, out, err);
    }
    out << "ERROR: Could not keep " << kGameDemoFiles[n]
        << " aside; nothing was launched.\n";
    out.flush();
    err << "ambershore: " << kAsideDemoFiles[n] << ": " << why << "\n";
    return false;
  }
  return true;
}

// What the wait for the launch's programs says while it goes on: the line
// that it waits for |left| programs (0: a number not known) and that
// Ctrl-C ends them, or, when they are being ended already (|endable|
// false), that they are; and a problem on |err|.
LaunchProcesses::WaitReport waitReport(std::ostream& out, std::ostream& err) {
  LaunchProcesses::WaitReport report;
  report.waiting = [&out](std::size_t left, bool endable) {
    const char* const plural = left == 1 ? "" : "s";
    if (!endable) {
      if (left > 0)
        out << "Ending " << left << " program" << plural
            << " that the game left running...\n";
      else
        out << "Ending the programs that the game left running...\n";
    } else if (left > 0) {
      out << "Waiting for " << left << " program" << plural
          << " that the game left running to end (Ctrl-C ends "
          << (left == 1 ? "it" : "them") << ")...\n";
    } else {
      out << "Waiting for the programs that the game left running to end "
             "(Ctrl-C ends them)...\n";
    }
    out.flush();
  };
  report.problem = [&out, &err](const std::string& problem) {
    out.flush();
    err << problem << "\n";
  };
  return report;
}

}  // namespace

// Refuses before anything moves where the folder cannot be listed or a
// name of the launch holds what could not go aside and come back as it was
// (refuseStrays, moveAside). Stops before the archive tool, giving back
// what it moved, where a game file would not go aside or a file aside
// cannot be watched: going on could lose the game's file. An aside name
// already there holds the game's file from an interrupted launch, and the
// launch goes on. From the archive tool on it runs to its end, telling each
// failure on |err| (a program that did not start, a clean-up step, a file
// aside that a program touched: cleanUp), but for a wait that fails: a
// program still running could write over what the clean-up gives back.
int launchModification(const Modification& mod, const char* modDirectory,
                       const LaunchPlatform& platform, std::ostream& out,
                       std::ostream& err) {
  CommandLines lines;
  buildCommandLines(mod, modDirectory, &lines);

  const char* const nothingDone = "nothing was launched";
  const Listing before(platform);
  if (refuseStrays(before, nothingDone, out, err)) return kLaunchFailed;
  bool leftAside[kGameDemoCount];
  Listing moved;
  if (!moveAside(platform, before, nothingDone, leftAside, &moved, out, err))
    return kLaunchFailed;
  Watched watched;
  if (!watchAside(platform, moved, leftAside, &watched, out, err))
    return kLaunchFailed;
  for (int n = 0; n < kGameDemoCount; ++n) {
    if (leftAside[n])
      err << "ambershore: " << kAsideDemoFiles[n] << " holds the game's "
          << kGameDemoFiles[n]
          << ", left aside by an interrupted launch; it is given back when "
             "this launch ends\n";
  }

  // The programs' own exit codes say nothing about the launch; only a
  // program that never ran does.
  bool done = checked(platform.runCommandLine(lines.extraction), out, err);
  done = checked(platform.runCommandLine(lines.game), out, err) && done;
  // What the game left running could still write in the folder: while
  // some program may be there, the game's files stay aside.
  std::string waitProblem;
  if (!platform.awaitPrograms(waitReport(out, err), &waitProblem)) {
    out.flush();
    err << waitProblem << "\n";
    leaveAside(watched, out, err);
    return kLaunchFailed;
  }
  done = cleanUp(platform, &watched, out, err) && done;
  return done ? kLaunchDone : kLaunchFailed;
}

int restoreInterruptedLaunch(const LaunchPlatform& platform, std::ostream& out,
                             std::ostream& err) {
  const char* const nothingDone = "nothing was restored";
  const Listing before(platform);
  if (refuseStrays(before, nothingDone, out, err)) return kLaunchFailed;
  bool anyAside = false;
  for (int n = 0; n < kGameDemoCount; ++n)
    anyAside = anyAside || before.exists(kAsideDemoFiles[n]);
  if (!anyAside) {
    out << "Nothing to restore: no demo file of the game is set aside.\n";
    return kLaunchDone;
  }
  // A game file that the interrupted launch had not yet moved aside goes
  // aside first, as at the start of a launch, so that the clean-up leaves
  // it alone.
  bool leftAside[kGameDemoCount];
  Listing moved;
  if (!moveAside(platform, before, nothingDone, leftAside, &moved, out, err))
    return kLaunchFailed;
  if (!cleanUp(platform, nullptr, out, err)) return kLaunchFailed;
  out << "The game's demo files are back under their names.\n";
  return kLaunchDone;
}

namespace {

// The game's files, by number, whose aside names |entries| holds spelt so.
std::vector<int> asideNamesListed(const std::vector<FolderEntry>& entries) {
  std::vector<int> aside;
  for (int n = 0; n < kGameDemoCount; ++n)
    for (const FolderEntry& entry : entries)
      if (entry.name == kAsideDemoFiles[n]) aside.push_back(n);
  return aside;
}

}  // namespace

bool refusedBeforeAnythingMoves(const FolderListing& listing) {
  return !listing.unread.empty() ||
         !strayAsideEntries(listing.entries).empty() ||
         !oddGameDemoEntries(listing.entries).empty();
}

std::string leftAsideLine(const FolderListing& listing) {
  if (refusedBeforeAnythingMoves(listing)) return "";
  const std::vector<int> aside = asideNamesListed(listing.entries);
  if (aside.empty()) return "";
  const bool one = aside.size() == 1;
  return "ambershore: " + listOfNames(aside, kAsideDemoFiles) +
         (one ? " holds" : " hold") + " the game's " +
         listOfNames(aside, kGameDemoFiles) +
         ", left aside by an interrupted launch; the launch gives " +
         (one ? "it" : "them") +
         " back, or ambershore --restore does so without launching";
}

std::string cutShortLine(const FolderListing& listing, const std::string& how) {
  std::string line = "ambershore: the launch was cut short (" + how +
                     ") and its clean-up did not run";
  const char* const running =
      "programs that the launch started may still be running";
  if (!listing.unread.empty())
    return line + "; the game's demo files may be aside, and " + running +
           ": once every one has ended, ambershore --restore gives the "
           "files back";
  const std::vector<int> aside = asideNamesListed(listing.entries);
  if (aside.empty())
    return line + "; no demo file of the game is aside, and " + running +
           ": the demo files there now may be theirs";
  const bool one = aside.size() == 1;
  return line + ": " + listOfNames(aside, kAsideDemoFiles) +
         (one ? " keeps" : " keep") + " the game's " +
         listOfNames(aside, kGameDemoFiles) + "; " + running +
         ": once every one has ended, ambershore --restore gives " +
         (one ? "it" : "them") + " back";
}

namespace {

// One guard for each of the game's files aside.
class GuardedAside : public AsideWatch {
 public:
  bool watch(int n, std::string* err) override {
    return guards_[static_cast<std::size_t>(n)].watch(kAsideDemoFiles[n], err);
  }
  bool check(int n, AsideState* state, std::string* err) override {
    return guards_[static_cast<std::size_t>(n)].check(state, err);
  }
  void release(int n) override {
    guards_[static_cast<std::size_t>(n)].release();
  }
  bool folderRemoved() override { return currentFolderRemoved(); }

 private:
  std::array<AsideGuard, kGameDemoCount> guards_;
};

}  // namespace

LaunchPlatform platformLaunch() {
  LaunchPlatform platform;
  // One folder kept open for every listing of the launch.
  const auto here = std::make_shared<KeptFolder>(".");
  // A folder that can be entered but not read still answers for the
  // launch's own names.
  std::vector<std::string> names;
  for (const char* const* named : {kGameDemoFiles, kAsideDemoFiles})
    names.insert(names.end(), named, named + kGameDemoCount);
  platform.list = [here, names]() { return listForSteps(here.get(), names); };
  platform.renameIfThere = [](const char* from, const char* to,
                              const FolderListing& listing) {
    return renameIfThere(from, to, listing);
  };
  platform.deleteIfThere = [](const char* pattern,
                              const FolderListing& listing) {
    return deleteIfThere(pattern, listing);
  };
  platform.aside = std::make_shared<GuardedAside>();
  return platform;
}

LaunchPlatform withPrograms(LaunchPlatform platform,
                            LaunchProcesses* processes) {
  platform.runCommandLine = [processes](const char* commandLine) {
    return processes->runCommandLine(commandLine);
  };
  platform.awaitPrograms =
      [processes](const LaunchProcesses::WaitReport& report, std::string* err) {
        return processes->awaitPrograms(report, err);
      };
  return platform;
}
