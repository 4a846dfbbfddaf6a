/*
 * Predicts from a folder's entries which demo files a launch moves aside, gives back or deletes,
 * and words that as findings. The prediction takes two passes: the first settles the fate of each
 * game file, the second sorts the entries that can be deleted by what the first found. The second
 * therefore needs the first complete. A file that is told of with its game file stays out of the
 * general deletion list, so checkDemoFiles does not report it twice.
 */
#include "checker/demo_files.h"

#include <algorithm>

#include "foundation/text_utils.h"
#include "platform/name_lookup.h"

namespace {

std::vector<std::string> namesOf(const std::vector<FolderEntry>& entries) {
  std::vector<std::string> names;
  for (const FolderEntry& entry : entries) names.push_back(entry.name);
  return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

DemoFilePrediction predictDemoFiles(const std::string& folder) {
  const std::string here = folder.empty() ? "." : folder;
  DemoFilePrediction prediction;
  // Gathers the names to be moved over all game files, because the second pass must not count them
  // as deleted.
  std::vector<std::string> moved;
  std::vector<FolderEntry> entries;
  listFolder(here, &entries);
  prediction.strays = strayAsideEntries(entries);
  for (int n = 0; n < kGameDemoCount; ++n) {
    GameDemoFate& fate = prediction.games[n];
    // Only the launch's own file is the game's; the strays stop a launch.
    EntryKind kind = EntryKind::kOther;
    if (lookUpName(here, kAsideDemoFiles[n], &kind) == 0 &&
        kind == EntryKind::kFile)
      fate.aside.push_back(kAsideDemoFiles[n]);
    // A folder that cannot be read is set down once, in |listed| below.
    std::vector<FolderEntry> present;
    std::string unread;
    findEntries(here, kGameDemoFiles[n], &present, &unread);
    fate.present = namesOf(present);
    // "ren" takes a name that finds one entry, and never replaces one.
    if (fate.aside.empty() && fate.present.size() == 1) {
      // This is the entry's own spelling, which can differ in letter case from kGameDemoFiles[n].
      // The comparison with moved below relies on it.
      fate.movedAside = fate.present[0];
      moved.push_back(fate.movedAside);
    }
  }

  std::vector<FolderEntry> deletable;
  std::string unread;
  prediction.listed = deletableEntries(here, kDemoPattern, &deletable, &unread);
  for (const FolderEntry& entry : deletable) {
    // The match is exact in letter case, so a variant of a moved file is not skipped and still
    // counts as deleted.
    if (contains(moved, entry.name)) continue;
    bool told = false;
    for (int n = 0; n < kGameDemoCount && !told; ++n) {
      GameDemoFate& fate = prediction.games[n];
      // Letter case is ignored here. If the game's file were A.DMO, with A.DMO and a.dmo both
      // present, A.DMO is moved and a.dmo lands in besideIt. With only a.dmo and A.dmo present,
      // nothing is moved, and both count as told through present.
      if (compareNoCase(entry.name.c_str(), kGameDemoFiles[n]) != 0) continue;
      // Deleted all the same, but told of with the game's file: as the
      // file that holds its place, or as a variant that leaves the choice
      // open.
      told = !fate.aside.empty() || fate.movedAside.empty();
      if (!told) {
        fate.besideIt.push_back(entry.name);
        told = true;
      }
    }
    // Reached by entries that match no game file's name in any letter case.
    if (!told) prediction.deleted.push_back(entry.name);
  }
  return prediction;
}

void checkDemoFiles(const std::string& folder, Findings& findings) {
  const DemoFilePrediction prediction = predictDemoFiles(folder);
  for (const StrayAsideEntry& stray : prediction.strays) {
    const std::string aside = kAsideDemoFiles[stray.demo];
    findings.add(0, 0, Rule::kStrayAsideEntry,
                 inQuotes(stray.entry.name) + " is not the game's " +
                     kGameDemoFiles[stray.demo] + " set aside by a launch (" +
                     whyNotAside(stray) + "), yet it answers to " + aside +
                     ": every launch and 'ambershore --restore' refuse "
                     "to start while it is there; rename or remove it");
  }
  for (int n = 0; n < kGameDemoCount; ++n) {
    const GameDemoFate& fate = prediction.games[n];
    const std::string game = kGameDemoFiles[n];
    // A leftover aside file is tested first: with one there, the entries in present are reported
    // as due for deletion, however many they are, and not as an ambiguous choice.
    if (!fate.aside.empty()) {
      std::string text = inQuotes(fate.aside[0]) + " holds the game's " + game +
                         ", kept aside by a launch that did not end: the "
                         "next launch gives it back when it ends";
      if (!fate.present.empty())
        text += ", deleting the " + quotedList(fate.present) + " there now";
      findings.add(0, 0, Rule::kLeftoverAsideFile,
                   text +
                       "; 'ambershore --restore' does the same "
                       "without launching");
    } else if (fate.present.size() > 1) {
      findings.add(0, 0, Rule::kAmbiguousDemoFile,
                   "there is no " + inQuotes(game) + ", but " +
                       quotedList(fate.present) +
                       ", which differ from it only in letter case: the "
                       "launch cannot tell which is the game's, refuses "
                       "to move either aside and launches nothing; "
                       "rename the game's to " +
                       inQuotes(game));
    }
    // besideIt has entries only when movedAside is set, so the text can name both.
    for (const std::string& variant : fate.besideIt)
      findings.add(0, 0, Rule::kDemoFileVariant,
                   inQuotes(variant) + " stands beside " +
                       inQuotes(fate.movedAside) +
                       ", which the launch keeps aside as the game's " + game +
                       ": every launch deletes " + inQuotes(variant));
  }
  // Variants already reported above are not in this list, and an empty list gives no finding.
  if (!prediction.deleted.empty())
    // The pattern's extension, as in ".dmo".
    findings.add(0, 0, Rule::kDeletedDemoFiles,
                 std::string("every launch deletes the ") + (kDemoPattern + 1) +
                     " files in the game's folder other than " +
                     kGameDemoFiles[0] + " to " +
                     kGameDemoFiles[kGameDemoCount - 1] + ": " +
                     quotedList(prediction.deleted, ", "));
}
