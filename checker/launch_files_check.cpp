#include <algorithm>
#include <set>
#include <vector>

#include "checker/checks.h"
#include "checker/demo_files.h"
#include "checker/path_lookup.h"
#include "foundation/game_folder.h"
#include "foundation/modification.h"
#include "foundation/text_utils.h"
#include "platform/command_words.h"
#include "platform/player_text.h"
#include "platform/program_lookup.h"

namespace {

// The words into which the program that gets |path| splits it: on Windows
// the C runtime's, quotes and all, and |*endsQuoted| tells of a quote left
// open; elsewhere the interpreter's, at blanks only.
std::vector<std::string> wordsOf(const std::string& path, TargetSystem system,
                                 bool* endsQuoted) {
  if (system == TargetSystem::kWindows) return cRuntimeWords(path, endsQuoted);
  *endsQuoted = false;
  return splitWords(path.c_str());
}

// |path| with each run of blanks made one '_'.
std::string withoutBlanks(const std::string& path) {
  std::string name;
  bool blank = false;
  for (char c : path) {
    if (isBlank(c) && !blank) name += '_';
    if (!isBlank(c)) name += c;
    blank = isBlank(c);
  }
  return name;
}

const char* whatOf(BlockFileKind kind) {
  return kind == BlockFileKind::kArchive ? "archive" : "con file";
}

const char* keyOf(BlockFileKind kind) {
  return kind == BlockFileKind::kArchive ? kGroupKey : kConKey;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Whether |name| starts with |folder|, letters A-Z in either case, as in
// 'MODS/' and 'mods/NIGHT.ARC'.
bool startsWithFolder(const std::string& name, const std::string& folder) {
  if (folder.empty() || name.size() <= folder.size()) return false;
  return compareNoCase(name.substr(0, folder.size()).c_str(), folder.c_str()) ==
         0;
}

bool isAbsolute(const std::string& name) {
  if (!name.empty() && isSeparator(name[0])) return true;
  const char drive = name.empty() ? '\0' : name[0];
  const bool letter =
      (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
  return letter && name.size() >= 2 && name[1] == ':';
}

// Why a file that does not exist may have been meant otherwise: a name that
// names the Mod Directory again, or an absolute one put after it.
std::string missingHint(BlockFileKind kind, const std::string& folder,
                        const std::string& name) {
  if (folder.empty()) return std::string();
  const std::string key = inQuotes(keyOf(kind));
  const std::string before = "the launch puts the " +
                             inQuotes(kModDirectoryKey) + " " +
                             inQuotes(folder) + " before each " + key;
  if (startsWithFolder(name, folder))
    return "; " + before + ", so " + inQuotes(name) +
           " names that folder twice: write " +
           inQuotes(name.substr(folder.size()));
  if (isAbsolute(name))
    return "; " + inQuotes(name) + " is an absolute path, but " + before +
           ": write the path from that folder on, or leave " +
           inQuotes(kModDirectoryKey) + " empty";
  return std::string();
}

// A POSIX launch passes a '\\' on as a byte of the name, where a Windows
// author meant a separator; the path with '/' in its place, where that is
// there, is what was meant.
std::string separatorHint(const std::string& gameFolder,
                          const std::string& path, const CheckScope& scope) {
  if (scope.system != TargetSystem::kPosix ||
      path.find('\\') == std::string::npos)
    return std::string();
  std::string slashed = path;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  std::string hint =
      "; the separator on this system is '/', and each '\\' is part of a "
      "name";
  if (lookUpPath(gameFolder, slashed, scope.system).state == PathState::kFound)
    hint += ": " + inQuotes(slashed) + " is there";
  return hint;
}

// Where a file named by the catalogue stands, as the programs get its path.
struct FileLookup {
  std::string path;   // the Mod Directory and the name, as joined
  std::string seen;   // the path as the program takes it
  std::size_t words;  // how many words the program takes it as
  bool endsQuoted;    // a double quote left open
  PathLookup lookup;  // only for one word
};

// Without the folder, every path that the programs get whole passes.
FileLookup lookUpFile(const std::string& gameFolder, const std::string& path,
                      const CheckScope& scope) {
  FileLookup file{path, path, 0, false, {PathState::kMissing, std::string()}};
  const std::vector<std::string> words =
      wordsOf(path, scope.system, &file.endsQuoted);
  file.words = words.size();
  if (!words.empty()) file.seen = words[0];
  if (!scope.lookInFolder)
    file.lookup = {PathState::kFound, std::string()};
  else if (!file.endsQuoted && file.words <= 1)
    file.lookup = lookUpPath(gameFolder, file.seen, scope.system);
  return file;
}

// A file that the catalogue names, launched or not, with the line and the
// column of its value.
struct NamedFile {
  BlockFileKind kind;
  std::string name;
  int32_t line;
  int32_t column;
};

// The path is |folder| (Mod Directory) and |file|'s name joined as the
// launch joins them. |explained|: a missing file that is found with the
// separator that the Mod Directory lacks is told of once, at that key.
void checkFile(const std::string& gameFolder, const NamedFile& named,
               const std::string& folder, const std::string* explained,
               const CatalogueCheck& check, Findings& findings) {
  const BlockFileKind kind = named.kind;
  const std::string& name = named.name;
  const int32_t line = named.line;
  const int32_t column = named.column;
  const CheckScope& scope = check.scope;
  const char* what = whatOf(kind);
  const FileLookup file = lookUpFile(gameFolder, folder + name, scope);
  const std::string& path = file.path;
  if (file.endsQuoted) {
    findings.add(line, column, Rule::kUnclosedQuote,
                 "the " + std::string(what) + " path " + inQuotes(path) +
                     " opens a double quote that it does not close: "
                     "the program takes the rest of its command line "
                     "into the same word");
    return;
  }
  if (file.words > 1) {
    // A comment after a value has a note of its own; the name meant is the
    // one before it.
    // At the value's first blank, where the blank is in the value.
    const std::size_t blank = name.find_first_of(" \t");
    findings.add(
        line,
        blank == std::string::npos ? column
                                   : columnAt(name, blank, check.utf8, column),
        Rule::kBlankInPath,
        "the " + std::string(what) + " path " + inQuotes(path) +
            " holds a blank: the command line passes it to the "
            "programs as " +
            std::to_string(file.words) +
            " words; a path without blanks, such as " +
            inQuotes(
                withoutBlanks(beforeComment(folder) + beforeComment(name))) +
            ", is passed whole");
    return;
  }
  std::string subject = "the " + std::string(what) + " " + inQuotes(path);
  if (file.seen != path)
    subject += " (to the programs " + inQuotes(file.seen) + ")";
  switch (file.lookup.state) {
    case PathState::kFound:
      break;
    case PathState::kOtherCase:
      findings.add(line, column, Rule::kLetterCase,
                   subject + " is there only as " +
                       inQuotes(file.lookup.found) +
                       ", in other letter case, which the programs on this "
                       "system do not take for it");
      break;
    case PathState::kFolder:
      findings.add(line, column, Rule::kPathIsFolder,
                   subject + " is a folder, not a file");
      break;
    case PathState::kMissing:
      if (explained != nullptr &&
          lookUpFile(gameFolder, *explained + name, scope).lookup.state ==
              PathState::kFound)
        break;
      findings.add(line, column,
                   kind == BlockFileKind::kArchive ? Rule::kMissingArchive
                                                   : Rule::kMissingCon,
                   subject + " does not exist" +
                       missingHint(kind, folder, name) +
                       separatorHint(gameFolder, file.seen, scope));
      break;
    case PathState::kUncheckable:
      findings.add(line, column, Rule::kUncheckablePath,
                   subject + " cannot be checked on this system");
      break;
  }
}

std::vector<NamedFile> namedFiles(const CatalogueCheck& check) {
  std::vector<NamedFile> files;
  for (const CheckedModification& entry : check.modifications) {
    const Modification& mod = *entry.modification;
    files.push_back({BlockFileKind::kArchive, mod.group(), entry.groupLine,
                     entry.groupColumn});
    if (mod.con()[0] != '\0')
      files.push_back(
          {BlockFileKind::kCon, mod.con(), entry.conLine, entry.conColumn});
  }
  for (const BlockFile& file : check.unlaunchedFiles)
    files.push_back({file.kind, file.name, file.line, file.column});
  return files;
}

// The Mod Directory with the separator that it lacks, where every archive
// is missing without it and there with it: the one cause of all those
// errors, told as one at the key. Empty when that is not so.
std::string separatorAsCause(const std::string& gameFolder,
                             const CatalogueCheck& check,
                             const std::vector<NamedFile>& files) {
  if (!check.modDirectory.given || check.modDirectory.line == 0 ||
      !check.scope.lookInFolder)
    return std::string();
  const std::string& folder = check.modDirectory.value;
  if (folder.empty() || isSeparator(folder.back()) ||
      commentMarkerIn(folder) != std::string::npos)
    return std::string();
  const char separator = folder.find('\\') != std::string::npos &&
                                 folder.find('/') == std::string::npos
                             ? '\\'
                             : '/';
  const std::string separated = folder + separator;
  bool anyArchive = false;
  for (const NamedFile& file : files) {
    if (file.kind != BlockFileKind::kArchive) continue;
    anyArchive = true;
    if (lookUpFile(gameFolder, folder + file.name, check.scope).lookup.state !=
            PathState::kMissing ||
        lookUpFile(gameFolder, separated + file.name, check.scope)
                .lookup.state != PathState::kFound)
      return std::string();
  }
  return anyArchive ? separated : std::string();
}

// Windows: a double quote that the archive path leaves open runs on, in the
// game's command line, into the con file's path, where a quote may close
// it; the game's C runtime reads the whole line so, and the con file's
// path alone says nothing of what the game gets. Says what the game gets,
// and gives true, where that is so.
bool quoteRunsIntoCon(TargetSystem system, const std::string& folder,
                      const Modification& mod, int32_t line, int32_t column,
                      Findings& findings) {
  if (system != TargetSystem::kWindows) return false;
  bool endsQuoted = false;
  cRuntimeWords(folder + mod.group(), &endsQuoted);
  if (!endsQuoted) return false;
  CommandLines lines;
  buildCommandLines(mod, folder.c_str(), &lines);
  std::vector<std::string> words = cRuntimeWords(lines.game);
  // The game's own name is no argument.
  if (!words.empty()) words.erase(words.begin());
  findings.add(line, column, Rule::kUnclosedQuote,
               "the double quote that the Group " + inQuotes(mod.group()) +
                   " leaves open runs on into the Con " + inQuotes(mod.con()) +
                   " on the game's command line, which the game takes as " +
                   std::to_string(words.size()) +
                   (words.size() == 1 ? " word: " : " words: ") +
                   quotedList(words));
  return true;
}

// An error for each of the archive tool and the game that a launch in
// |folder| ("" for the current one) would not find, looked up as the launch
// looks them up (platform/program_lookup.h): in the game's folder, then on
// PATH.
void checkPrograms(const std::string& folder, Findings& findings) {
  const std::string here = folder.empty() ? "." : folder;
  struct Program {
    const char* name;
    const char* without;  // what a launch cannot do without it
  } const programs[] = {
      {kArchiveTool, "no modification's demo files can be extracted"},
      {kGameProgram, "the game cannot be started"},
  };
  for (const Program& program : programs)
    if (findProgram(here, program.name).empty())
      findings.add(0, 0, Rule::kMissingProgram,
                   std::string("the launch finds no program ") +
                       inQuotes(program.name) +
                       ", neither in the game's folder nor on PATH, "
                       "where it looks: " +
                       program.without);
}

}  // namespace

LaunchFilesCheck checkLaunchFiles(const std::string& gameFolder,
                                  const CatalogueCheck& check) {
  LaunchFilesCheck result;
  Findings& findings = result.findings;
  const std::string& folder = check.modDirectory.value;
  const std::vector<NamedFile> files = namedFiles(check);
  const std::string separated = separatorAsCause(gameFolder, check, files);
  if (!separated.empty()) {
    const NamedFile& first = *std::find_if(
        files.begin(), files.end(),
        [](const NamedFile& f) { return f.kind == BlockFileKind::kArchive; });
    result.separatorIsCause = true;
    // Where the separator is missing: after the value.
    findings.add(
        check.modDirectory.line,
        columnAt(folder, folder.size(), check.utf8, check.modDirectory.column),
        Rule::kMissingSeparator, Severity::kError,
        inQuotes(kModDirectoryKey) + " is " + inQuotes(folder) +
            ", which does not end with '\\' or '/', so no archive is "
            "found: the launch looks for " +
            inQuotes(folder + first.name) + ", and " +
            inQuotes(separated + first.name) + " is there; write " +
            inQuotes(separated));
  }
  // Windows: a Con that its Group's open quote runs into is told on the
  // game's whole line instead.
  std::set<int32_t> consTold;
  for (const CheckedModification& entry : check.modifications) {
    if (entry.modification->con()[0] != '\0' &&
        quoteRunsIntoCon(check.scope.system, folder, *entry.modification,
                         entry.conLine, entry.conColumn, findings))
      consTold.insert(entry.conLine);
  }
  for (const NamedFile& file : files) {
    if (file.kind == BlockFileKind::kCon && consTold.count(file.line) != 0)
      continue;
    checkFile(gameFolder, file, folder,
              separated.empty() ? nullptr : &separated, check, findings);
  }

  if (!check.scope.lookInFolder) return result;
  checkDemoFiles(gameFolder, findings);
  checkPrograms(gameFolder, findings);
  return result;
}

std::vector<std::string> cRuntimeWords(const std::string& text,
                                       bool* endsQuoted) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      ++i;
      continue;
    }
    inWord = true;
    if (c == '\\') {
      std::size_t backslashes = 0;
      while (i < text.size() && text[i] == '\\') {
        ++backslashes;
        ++i;
      }
      if (i < text.size() && text[i] == '"') {
        word.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          word += '"';
          ++i;
        }
        // An even run leaves the quote to the next turn, with its meaning.
      } else {
        word.append(backslashes, '\\');
      }
      continue;
    }
    if (c == '"') {
      if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
        word += '"';
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    // A letter of a double-byte code page whole, its second byte with it.
    const std::size_t length = textCharacterLength(text, i);
    word.append(text, i, length);
    i += length;
  }
  if (inWord) words.push_back(word);
  if (endsQuoted != nullptr) *endsQuoted = quoted;
  return words;
}
