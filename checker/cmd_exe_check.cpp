/*
 * Finds the characters in a catalogue's values that cmd.exe would act on and turns them into
 * warnings. A scan of the text yields places and characters; each place then decides which line
 * and which key the warning names. The folder is scanned again in front of each value, so one set,
 * shared by the whole check, keeps its warnings from being repeated.
 */
#include "checker/cmd_exe_check.h"

#include <set>
#include <utility>

#include "foundation/game_folder.h"

std::vector<CmdExeEffect> cmdExeEffects(const std::string& text) {
  std::vector<CmdExeEffect> effects;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // A quote that is not closed leaves the rest of the text quoted.
      quoted = !quoted;
    } else if (c == '%') {
      effects.push_back({i, c});
    } else if (!quoted && (c == '&' || c == '|' || c == '<' || c == '>')) {
      effects.push_back({i, c});
    } else if (!quoted && c == '^') {
      // Skipping the next character also keeps a quote after '^' from changing the quoted state.
      // In "A^&B" the '^' at 1 is reported, and the scan goes on at 3.
      effects.push_back({i, c});
      ++i;  // the next one is taken as it is
    }
  }
  return effects;
}

const char* cmdExeEffectText(char character) {
  switch (character) {
    case '&':
      return "ends the command there and runs the rest of the line as a "
             "command of its own";
    case '|':
      return "sends the program's output to the rest of the line, which it "
             "runs as a command of its own";
    case '<':
      return "takes the word after it as a file to read the program's input "
             "from, and leaves that word out of the command";
    case '>':
      return "takes the word after it as a file to write the program's "
             "output to, emptying the file first, and leaves that word out "
             "of the command";
    case '^':
      return "drops it and takes the character after it as it is";
    case '%':
      return "replaces a '%NAME%' by the value of the environment variable "
             "NAME, where one is set";
  }
  return "acts on it";
}

namespace {

// Warns of each effect in |folder| + |value| once for its line: those in
// the folder at Mod Directory's line, the rest at |line|.
void checkValue(const std::string& folder, int32_t folderLine, const char* key,
                const std::string& value, int32_t line,
                std::set<std::pair<int32_t, char>>& told, Findings& findings) {
  // Scanned as one text because the state carries over: a quote opened in the folder still covers
  // the value, so "A followed by &B gives no effect, though &B alone would.
  const std::string text = folder + value;
  for (const CmdExeEffect& effect : cmdExeEffects(text)) {
    // With the folder "R&D/" (4 characters) and the value "A&B", place 1 belongs to the folder and
    // place 5 to the value.
    const bool inFolder = effect.place < folder.size();
    const int32_t at = inFolder ? folderLine : line;
    // insert() gives false for a pair already there, so a second '&' at the same line adds
    // nothing.
    if (!told.insert({at, effect.character}).second) continue;
    findings.add(at, Rule::kCmdExeCharacter,
                 std::string("cmd.exe, which runs the launch's command lines, "
                             "acts on the '") +
                     effect.character + "' in the " +
                     (inFolder ? kModDirectoryKey : key) + " " +
                     inQuotes(inFolder ? folder : value) + ": it " +
                     cmdExeEffectText(effect.character));
  }
}

}  // namespace

void checkValuesForCmdExe(CatalogueCheck& check) {
  if (check.scope.system != TargetSystem::kWindows) return;
  const std::string folder =
      check.modDirectory == nullptr ? std::string() : check.modDirectory;
  // Declared outside the loop so that a character in the folder is told of once, not once for each
  // modification.
  std::set<std::pair<int32_t, char>> told;
  for (const CheckedModification& entry : check.modifications) {
    const Modification& mod = *entry.modification;
    checkValue(folder, check.modDirectoryLine, kGroupKey, mod.group(),
               entry.groupLine, told, check.findings);
    if (mod.con()[0] != '\0')
      checkValue(folder, check.modDirectoryLine, kConKey, mod.con(),
                 entry.conLine, told, check.findings);
  }
}
