#include "platform/command_interpreter.h"

#include <string>
#include <vector>

#include "foundation/text_utils.h"
#include "platform/command_words.h"
#include "platform/folder.h"
#include "platform/name_lookup.h"

namespace {

// The folder that the steps act on.
const char kHere[] = ".";

CommandResult failed(std::string problem) {
  CommandResult result;
  result.kind = CommandResult::kFailed;
  result.problem = std::move(problem);
  return result;
}

CommandResult nothingToDo(std::string problem = std::string()) {
  CommandResult result;
  result.kind = CommandResult::kNothingToDo;
  result.problem = std::move(problem);
  return result;
}

// One more line of |result|'s problem, which then fails the step.
void addFailure(CommandResult* result, const std::string& line) {
  result->kind = CommandResult::kFailed;
  if (!result->problem.empty()) result->problem += "\n";
  result->problem += line;
}

// The line of |command| whose folder could not be read, as |why| says.
std::string unreadableFolder(const char* command, const std::string& name,
                             const std::string& why) {
  return std::string(command) + ": " + name + ": " + why;
}

// The entries of |listing| that |word| names, by the rule of findEntries:
// a name spelt exactly so first, also one found by that name alone. Gives
// whether they are all that answer: not where the folder was not listed
// whole and the word is no name found spelt so.
bool entriesFound(const FolderListing& listing, const std::string& word,
                  std::vector<FolderEntry>* found) {
  *found = entriesNamed(listing.entries, word);
  if (listing.unread.empty() || !isPlainName(word)) return true;
  if (!hasWildcard(word.c_str())) {
    if (found->size() == 1 && found->front().name == word) return true;
    for (const FolderEntry& entry : listing.foundByName) {
      if (entry.name != word) continue;
      *found = {entry};
      return true;
    }
  }
  return false;
}

// The "if exist NAME" in front of each step: the entries that answer to
// |name| and whether they are all, or the result that ends the step when
// there are none (not knowing is not the same as knowing there is none).
bool anyAnswers(const std::string& name, const FolderListing& listing,
                std::vector<FolderEntry>* matches, bool* all,
                CommandResult* ended) {
  *all = entriesFound(listing, name, matches);
  if (!matches->empty()) return true;
  *ended = *all ? nothingToDo()
                : failed(unreadableFolder("if", name, listing.unread));
  return false;
}

std::string alreadyExists(const std::string& taken, const std::string& kept) {
  return "ren: " + taken + " already exists; " + kept + " left unchanged";
}

}  // namespace

FolderListing listForSteps(KeptFolder* folder,
                           const std::vector<std::string>& names) {
  FolderListing listing;
  const SystemError error = folder->list(&listing.entries);
  if (error == 0) return listing;
  listing.unread = unreadFolder(error);
  for (const std::string& name : names) {
    bool listed = false;
    for (const FolderEntry& entry : listing.entries)
      listed = listed || entry.name == name;
    EntryKind kind = EntryKind::kOther;
    if (!listed && lookUpName(kHere, name, &kind) == 0)
      listing.foundByName.push_back(FolderEntry{name, kind});
  }
  return listing;
}

// The launch relies on this to keep the game's own demo files when an
// earlier run left them aside (launch_sequence.cpp).
const FolderEntry* entryInTheWay(const std::vector<FolderEntry>& listing,
                                 const std::string& renamed,
                                 const std::string& to) {
  for (const FolderEntry& entry : listing) {
    if (entry.name != renamed &&
        compareNoCase(entry.name.c_str(), to.c_str()) == 0)
      return &entry;
  }
  return nullptr;
}

CommandResult renameIfThere(const std::string& from, const std::string& to,
                            const FolderListing& listing) {
  std::vector<FolderEntry> matches;
  bool all = true;
  CommandResult ended;
  if (!anyAnswers(from, listing, &matches, &all, &ended)) return ended;
  if (matches.size() > 1)
    return failed("ren: " + from + ": matches more than one entry");
  const std::string& oldName = matches.front().name;
  // In a folder that cannot be read only |to| as spelt is seen, by the
  // rename itself.
  if (const FolderEntry* taken = entryInTheWay(listing.entries, oldName, to))
    return failed(alreadyExists(taken->name, oldName));
  const SystemError error = renameWithoutReplacing(kHere, oldName, to);
  if (error == 0) return CommandResult();
  if (error == kEntryExists) return failed(alreadyExists(to, oldName));
  return failed("ren: " + oldName + ": " + describeSystemError(error));
}

// Only the folder's own names are touched, so a link is removed as a link
// and a folder is never entered.
CommandResult deleteIfThere(const std::string& pattern,
                            const FolderListing& listing) {
  std::vector<FolderEntry> answering;
  bool all = true;
  CommandResult ended;
  if (!anyAnswers(pattern, listing, &answering, &all, &ended)) return ended;
  const std::vector<FolderEntry> matches = deletableNamed(answering, pattern);
  CommandResult result;
  bool deletedAny = false;
  for (const FolderEntry& entry : matches) {
    const SystemError error = deleteFile(kHere, entry);
    if (error != 0) {
      addFailure(&result,
                 "del: " + entry.name + ": " + describeSystemError(error));
    } else {
      deletedAny = true;
    }
  }
  if (!all) {
    addFailure(&result, unreadableFolder("del", pattern, listing.unread));
  } else if (!deletedAny && result.kind == CommandResult::kDone) {
    return nothingToDo("del: " + pattern + ": no file matches");
  }
  return result;
}
