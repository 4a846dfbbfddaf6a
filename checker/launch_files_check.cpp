#include "checker/launch_files_check.h"

#include <vector>

#include "checker/c_runtime_words.h"
#include "checker/demo_files.h"
#include "checker/line_check.h"
#include "checker/path_lookup.h"
#include "checker/program_check.h"
#include "foundation/game_folder.h"
#include "platform/command_words.h"

namespace {

// The words into which the program that gets |path| splits it: on Windows
// the C runtime's, quotes and all, and |*endsQuoted| tells of a quote left
// open; here the interpreter's, at blanks only.
std::vector<std::string> wordsOf(const std::string& path, bool* endsQuoted) {
#ifdef _WIN32
  return cRuntimeWords(path, endsQuoted);
#else
  *endsQuoted = false;
  return splitWords(path.c_str());
#endif
}

// |text| up to a comment that its author probably meant, without the
// blanks before it.
std::string beforeComment(const std::string& text) {
  const std::size_t marker = commentMarkerIn(text);
  if (marker == std::string::npos) return text;
  std::size_t end = marker;
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(0, end);
}

// |path| with each run of blanks made one '_'.
std::string withoutBlanks(const std::string& path) {
  std::string name;
  bool blank = false;
  for (char c : path) {
    const bool isBlank = c == ' ' || c == '\t';
    if (isBlank && !blank) name += '_';
    if (!isBlank) name += c;
    blank = isBlank;
  }
  return name;
}

const char* whatOf(BlockFileKind kind) {
  return kind == BlockFileKind::kArchive ? "archive" : "con file";
}

// The path is |folder| (Mod Directory) and |name| joined as the launch
// joins them.
void checkFile(const std::string& gameFolder, BlockFileKind kind,
               const std::string& folder, const std::string& name, int32_t line,
               Findings& findings) {
  const char* what = whatOf(kind);
  const std::string path = folder + name;
  bool endsQuoted = false;
  const std::vector<std::string> words = wordsOf(path, &endsQuoted);
  if (endsQuoted) {
    findings.add(line, Rule::kUnclosedQuote,
                 "the " + std::string(what) + " path " + inQuotes(path) +
                     " opens a double quote that it does not close: "
                     "the program takes the rest of its command line "
                     "into the same word");
    return;
  }
  if (words.size() > 1) {
    // A comment after a value has a note of its own; the name meant is the
    // one before it.
    findings.add(line, Rule::kBlankInPath,
                 "the " + std::string(what) + " path " + inQuotes(path) +
                     " holds a blank: the command line passes it to the "
                     "programs as " +
                     std::to_string(words.size()) +
                     " words; a path without blanks, such as " +
                     inQuotes(withoutBlanks(beforeComment(folder) +
                                            beforeComment(name))) +
                     ", is passed whole");
    return;
  }
  const std::string seen = words.empty() ? path : words[0];
  std::string subject = "the " + std::string(what) + " " + inQuotes(path);
  if (seen != path) subject += " (to the programs " + inQuotes(seen) + ")";
  const PathLookup lookup = lookUpPath(gameFolder, seen);
  switch (lookup.state) {
    case PathState::kFound:
      break;
    case PathState::kOtherCase:
      findings.add(line, Rule::kLetterCase,
                   subject + " is there only as " + inQuotes(lookup.found) +
                       ", in other letter case, which the programs "
                       "on this system do not take for it");
      break;
    case PathState::kFolder:
      findings.add(line, Rule::kPathIsFolder,
                   subject + " is a folder, not a file");
      break;
    case PathState::kMissing:
      findings.add(line,
                   kind == BlockFileKind::kArchive ? Rule::kMissingArchive
                                                   : Rule::kMissingCon,
                   subject + " does not exist");
      break;
    case PathState::kUncheckable:
      findings.add(line, Rule::kUncheckablePath,
                   subject + " cannot be checked on this system");
      break;
  }
}

}  // namespace

void checkLaunchFiles(const std::string& gameFolder, CatalogueCheck& check) {
  const std::string folder =
      check.modDirectory == nullptr ? std::string() : check.modDirectory;
  for (const CheckedModification& entry : check.modifications) {
    const Modification& mod = *entry.modification;
    checkFile(gameFolder, BlockFileKind::kArchive, folder, mod.group(),
              entry.groupLine, check.findings);
    if (mod.con()[0] != '\0')
      checkFile(gameFolder, BlockFileKind::kCon, folder, mod.con(),
                entry.conLine, check.findings);
  }
  for (const BlockFile& file : check.unlaunchedFiles)
    checkFile(gameFolder, file.kind, folder, file.name, file.line,
              check.findings);

  checkDemoFiles(gameFolder, check.findings);
  checkPrograms(gameFolder, check.findings);
}
