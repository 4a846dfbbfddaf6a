// What a launch does with the demo files that are in the game's folder
// now, found by the interpreter's own name lookup (platform/name_lookup.h),
// so that the checker predicts what "ren" and "del" will do.
#ifndef AMBERSHORE_CHECKER_DEMO_FILES_H_
#define AMBERSHORE_CHECKER_DEMO_FILES_H_

#include <string>
#include <vector>

#include "checker/findings.h"
#include "foundation/game_folder.h"
#include "platform/aside_guard.h"

// What happens to one of the game's demo files.
struct GameDemoFate {
  // The launch's own file under the aside name (left by an interrupted
  // launch), which the next launch gives back at its end; empty or one.
  std::vector<std::string> aside;
  // The entries that the demo file's name finds: the exact name, or else
  // its letter-case variants.
  std::vector<std::string> present;
  // The entry that the launch moves aside, or empty: none is there, two
  // variants leave the choice open, or the aside name is taken.
  std::string movedAside;
  // Variants of the name that stand beside the one moved aside, which the
  // clean-up deletes.
  std::vector<std::string> besideIt;
};

struct DemoFilePrediction {
  GameDemoFate games[kGameDemoCount];
  // Entries that answer to an aside name and are not the launch's own:
  // while one is there, no launch and no restore starts.
  std::vector<StrayAsideEntry> strays;
  // The other entries that the clean-up deletes, sorted.
  std::vector<std::string> deleted;
  bool listed = true;  // false: the folder could not be listed
};

// The prediction for |folder| ("" or "." for the current one).
DemoFilePrediction predictDemoFiles(const std::string& folder);

// Adds the findings of that prediction to |findings|: entries in the way of
// an aside name, leftover aside files, variants beside the game's file and
// those that leave the choice open, and the other files that every launch
// deletes. All are about the folder: line 0.
void checkDemoFiles(const std::string& folder, Findings& findings);

#endif  // AMBERSHORE_CHECKER_DEMO_FILES_H_
