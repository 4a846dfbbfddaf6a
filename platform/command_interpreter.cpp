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

// The "if exist NAME" in front of each step: the entries that answer to
// |name|, or the result that ends the step when there are none (not
// knowing is not the same as knowing there is none).
bool anyAnswers(const std::string& name,
                const std::vector<FolderEntry>* listing,
                std::vector<FolderEntry>* matches, CommandResult* ended) {
  std::string why;
  bool listed = true;
  if (listing != nullptr)
    *matches = entriesNamed(*listing, name);
  else
    listed = findEntries(kHere, name, matches, &why);
  if (!matches->empty()) return true;
  *ended = listed ? nothingToDo() : failed(unreadableFolder("if", name, why));
  return false;
}

std::string alreadyExists(const std::string& taken, const std::string& kept) {
  return "ren: " + taken + " already exists; " + kept + " left unchanged";
}

}  // namespace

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
                            const std::vector<FolderEntry>* listing) {
  std::vector<FolderEntry> matches;
  CommandResult ended;
  if (!anyAnswers(from, listing, &matches, &ended)) return ended;
  if (matches.size() > 1)
    return failed("ren: " + from + ": matches more than one entry");
  const std::string& oldName = matches.front().name;
  // In a folder that cannot be read only |to| as spelt is seen, by the
  // rename itself.
  std::vector<FolderEntry> listed;
  if (listing == nullptr) {
    listFolder(kHere, &listed);
    listing = &listed;
  }
  if (const FolderEntry* taken = entryInTheWay(*listing, oldName, to))
    return failed(alreadyExists(taken->name, oldName));
  const SystemError error = renameWithoutReplacing(kHere, oldName, to);
  if (error == 0) return CommandResult();
  if (error == kEntryExists) return failed(alreadyExists(to, oldName));
  return failed("ren: " + oldName + ": " + describeSystemError(error));
}

// Only the folder's own names are touched, so a link is removed as a link
// and a folder is never entered.
CommandResult deleteIfThere(const std::string& pattern,
                            const std::vector<FolderEntry>* listing) {
  std::vector<FolderEntry> answering;
  CommandResult ended;
  if (!anyAnswers(pattern, listing, &answering, &ended)) return ended;
  std::vector<FolderEntry> matches;
  std::string why;
  bool listed = true;
  if (listing != nullptr)
    matches = deletableNamed(*listing, pattern);
  else
    listed = deletableEntries(kHere, pattern, &matches, &why);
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
  if (!listed) {
    addFailure(&result, unreadableFolder("del", pattern, why));
  } else if (!deletedAny && result.kind == CommandResult::kDone) {
    return nothingToDo("del: " + pattern + ": no file matches");
  }
  return result;
}
