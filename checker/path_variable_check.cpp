/*
 * Finds '%NAME%' forms in the paths of a launch and turns them into findings. checkPathVariables
 * goes through the modifications and hands the group of each, and its Con if that is not empty, to
 * checkValue, which puts the Mod Directory's value in front and lets percentNames scan the joined
 * text. One set of line and text pairs, made afresh for each check, is shared by these calls and
 * holds back repeats.
 */
#include "checker/checks.h"

#include <set>
#include <utility>

#include "checker/catalogue_check.h"
#include "foundation/game_folder.h"

std::vector<PercentName> percentNames(const std::string& text) {
  std::vector<PercentName> names;
  std::size_t open = text.find('%');
  while (open != std::string::npos) {
    const std::size_t close = text.find('%', open + 1);
    if (close == std::string::npos) break;
    const std::string name = text.substr(open + 1, close - open - 1);
    if (!name.empty() && name.find_first_of(" \t") == std::string::npos) {
      names.push_back({open, text.substr(open, close - open + 1)});
      // The search goes on after the closing '%', which is thereby used up: in "%A%B%" the name at
      // 0 is taken, and the '%' at 4 finds no partner.
      open = text.find('%', close + 1);
    } else {
      // The second '%' may open the next one.
      open = close;
    }
  }
  return names;
}

namespace {

// Notes each '%NAME%' in |folder| + |value| once for its line: those in
// the folder at Mod Directory's line, the rest at |line|, each at its '%'.
void checkValue(const ModDirectorySetting& modDirectory, const char* key,
                const std::string& value, int32_t line, int32_t column,
                bool utf8, std::set<std::pair<int32_t, std::string>>& told,
                Findings& findings) {
  const std::string& folder = modDirectory.value;
  const int32_t folderLine = modDirectory.line;
  // Scanning the joined text also finds a form that opens in the folder and closes in the value;
  // it counts as the folder's.
  for (const PercentName& name : percentNames(folder + value)) {
    const bool inFolder = name.place < folder.size();
    const int32_t at = inFolder ? folderLine : line;
    // The folder is scanned again with each value, so without this its names would be noted once
    // per call.
    if (!told.insert({at, name.text}).second) continue;
    const int32_t where =
        inFolder ? columnAt(folder, name.place, utf8, modDirectory.column)
                 : columnAt(value, name.place - folder.size(), utf8, column);
    findings.add(at, where, Rule::kUnexpandedVariable,
                 std::string("the ") + (inFolder ? kModDirectoryKey : key) +
                     " " + inQuotes(inFolder ? folder : value) + " holds " +
                     inQuotes(name.text) +
                     ", which is not expanded: the programs get it as "
                     "written, not the value of an environment variable");
  }
}

}  // namespace

Findings checkPathVariables(
    const ModDirectorySetting& modDirectory,
    const std::vector<CheckedModification>& modifications, bool utf8) {
  Findings findings;
  std::set<std::pair<int32_t, std::string>> told;
  for (const CheckedModification& entry : modifications) {
    const Modification& mod = *entry.modification;
    checkValue(modDirectory, kGroupKey, mod.group(), entry.groupLine,
               entry.groupColumn, utf8, told, findings);
    if (mod.con()[0] != '\0')
      checkValue(modDirectory, kConKey, mod.con(), entry.conLine,
                 entry.conColumn, utf8, told, findings);
  }
  return findings;
}
