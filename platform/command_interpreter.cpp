#include "platform/command_interpreter.h"

#include <cstddef>
#include <string>
#include <vector>

#include "foundation/text_utils.h"
#include "platform/command_words.h"
#include "platform/folder.h"
#include "platform/name_lookup.h"
#include "platform/program_runner.h"

namespace {

using Words = std::vector<std::string>;

// The folder that the built-ins act on.
const char kHere[] = ".";

// Whether |word| is the built-in word |name|, in any letter case.
bool isWord(const std::string& word, const char* name) {
  return compareNoCase(word.c_str(), name) == 0;
}

CommandResult failed(std::string problem) {
  CommandResult result;
  result.kind = CommandResult::kFailed;
  result.problem = std::move(problem) + "\n";
  return result;
}

CommandResult nothingToDo(std::string problem = std::string()) {
  CommandResult result;
  result.kind = CommandResult::kNothingToDo;
  if (!problem.empty()) result.problem = std::move(problem) + "\n";
  return result;
}

std::string unreadableFolder(const char* command, const std::string& name,
                             SystemError error) {
  return std::string(command) + ": " + name +
         ": cannot read the folder: " + describeSystemError(error);
}

CommandResult runWords(const Words& words, std::size_t first, const char* line);

// if exist NAME COMMAND...
CommandResult runIf(const Words& words, std::size_t first, const char* line) {
  if (words.size() < first + 4 || !isWord(words[first + 1], "exist"))
    return failed("if: expected 'if exist NAME COMMAND'");
  const NameMatches matches = findEntries(kHere, words[first + 2]);
  if (matches.entries.empty()) {
    // Not knowing is not the same as knowing there is none.
    if (matches.listError == 0) return nothingToDo();
    return failed(unreadableFolder("if", words[first + 2], matches.listError));
  }
  return runWords(words, first + 3, line);
}

std::string alreadyExists(const std::string& taken, const std::string& kept) {
  return "ren: " + taken + " already exists; " + kept + " left unchanged";
}

// ren OLD NEW. OLD may be a pattern, but it must name exactly one entry;
// NEW is a plain name, since a rename that reshapes several names at once is
// more than the launch needs and easy to get wrong. An existing NEW, in any
// letter case, is never replaced: the launch relies on this to keep the
// game's own demo files when an earlier run left them aside.
CommandResult runRen(const Words& words, std::size_t first) {
  if (words.size() != first + 3) return failed("ren: expected 'ren OLD NEW'");
  const std::string& oldPattern = words[first + 1];
  const std::string& newName = words[first + 2];
  if (hasWildcard(newName.c_str()) || !isPlainName(newName))
    return failed("ren: " + newName + ": not a valid new name");
  const NameMatches matches = findEntries(kHere, oldPattern);
  if (matches.entries.empty()) {
    if (matches.listError != 0)
      return failed(unreadableFolder("ren", oldPattern, matches.listError));
    return failed("ren: " + oldPattern + ": not found");
  }
  if (matches.entries.size() > 1)
    return failed("ren: " + oldPattern + ": matches more than one entry");
  const std::string& oldName = matches.entries.front().name;
  // Only the entry itself may bear NEW in another letter case: that is a
  // change of case, not a replacement. In a folder that cannot be read only
  // NEW as spelt is seen, by the rename itself.
  std::vector<FolderEntry> entries;
  listFolder(kHere, &entries);
  for (const FolderEntry& entry : entries) {
    if (entry.name != oldName &&
        compareNoCase(entry.name.c_str(), newName.c_str()) == 0)
      return failed(alreadyExists(entry.name, oldName));
  }
  SystemError error = 0;
  switch (renameWithoutReplacing(kHere, oldName, newName, &error)) {
    case RenameOutcome::kRenamed:
      return CommandResult();
    case RenameOutcome::kExists:
      return failed(alreadyExists(newName, oldName));
    case RenameOutcome::kFailed:
      break;
  }
  return failed("ren: " + oldName + ": " + describeSystemError(error));
}

// del PATTERN. Only the folder's own names are touched, so a link is
// removed as a link and a folder is never entered.
CommandResult runDel(const Words& words, std::size_t first) {
  if (words.size() != first + 2) return failed("del: expected 'del PATTERN'");
  const std::string& pattern = words[first + 1];
  const NameMatches matches = deletableEntries(kHere, pattern);
  CommandResult result;
  bool deletedAny = false;
  for (const FolderEntry& entry : matches.entries) {
    const SystemError error = deleteFile(kHere, entry.name);
    if (error != 0) {
      result.kind = CommandResult::kFailed;
      result.problem +=
          "del: " + entry.name + ": " + describeSystemError(error) + "\n";
    } else {
      deletedAny = true;
    }
  }
  if (matches.listError != 0) {
    result.kind = CommandResult::kFailed;
    result.problem +=
        unreadableFolder("del", pattern, matches.listError) + "\n";
  } else if (!deletedAny && result.kind == CommandResult::kDone) {
    return nothingToDo("del: " + pattern + ": no file matches");
  }
  return result;
}

// Runs the command made of |words| from |first| on; |line| is the whole
// command line as written.
CommandResult runWords(const Words& words, std::size_t first,
                       const char* line) {
  if (first >= words.size()) return CommandResult();
  const std::string& name = words[first];
  if (isWord(name, "if")) return runIf(words, first, line);
  if (isWord(name, "ren")) return runRen(words, first);
  if (isWord(name, "del")) return runDel(words, first);
  return runProgram(words, first, skipWords(line, first));
}

}  // namespace

CommandResult runCommandLine(const char* commandLine) {
  return runWords(splitWords(commandLine), 0, commandLine);
}
