/*
 * Checks the settings in two independent steps: which keys the section holds, and whether the
 * folder they give can be joined to a file name. checkSettingsPairs walks the pairs and remembers
 * the line of the first Mod Directory. checkModDirectory works on the setting's value and gives at
 * most one finding, leaving at the first case that applies: no section, no key, or no separator at
 * the end.
 */
#include "checker/checks.h"

#include "foundation/game_folder.h"
#include "foundation/text_utils.h"

namespace {

std::string inBrackets(const char* section) {
  return std::string("[") + section + "]";
}

}  // namespace

SettingsPairsCheck checkSettingsPairs(const CatalogueReading& reading) {
  SettingsPairsCheck check;
  Findings& findings = check.findings;
  const std::string settings = inBrackets(kSettingsSection);
  for (const LineRecord& line : reading.settingsPairs) {
    if (sameKey(line.key.c_str(), kModDirectoryKey)) {
      if (check.modDirectoryLine == 0) {
        check.modDirectoryLine = line.number;
      } else {
        findings.add(line.number, line.keyColumn, Rule::kRepeatedKey,
                     inQuotes(kModDirectoryKey) +
                         " given again: the launcher keeps the first, at "
                         "line " +
                         std::to_string(check.modDirectoryLine));
      }
    } else if (isBlockKey(line.key)) {
      findings.add(line.number, line.keyColumn, Rule::kMisplacedKey,
                   "the key " + inQuotes(line.key) + " belongs in a block of " +
                       inBrackets(kModificationsSection) + "; " + settings +
                       " knows only " + inQuotes(kModDirectoryKey));
    } else {
      findings.add(line.number, line.keyColumn, Rule::kUnknownKey,
                   "unknown key " + inQuotes(line.key) + " in " + settings +
                       unknownKeyHint(line.key, {kModDirectoryKey}));
    }
  }
  return check;
}

Findings checkModDirectory(
    const CatalogueReading& reading, const ModDirectorySetting& modDirectory,
    const std::vector<CheckedModification>& modifications) {
  Findings findings;
  const std::string key = inQuotes(kModDirectoryKey);
  // This case comes first because the next one places its finding at the section's header, which
  // does not exist here.
  if (reading.settings.header == 0) {
    findings.add(0, 0, Rule::kNoModDirectory,
                 "no " + inBrackets(kSettingsSection) + " section, so no " +
                     key +
                     ": the launcher looks for the modifications' "
                     "files in the game's folder");
    return findings;
  }
  if (!modDirectory.given) {
    findings.add(reading.settings.header,
                 startColumnOf(reading, reading.settings.header),
                 Rule::kNoModDirectory,
                 "no " + key + " in " + inBrackets(kSettingsSection) +
                     ": the launcher looks for the modifications' "
                     "files in the game's folder");
    return findings;
  }
  const std::string& folder = modDirectory.value;
  // A comment after the value has a note of its own.
  const std::string meant = beforeComment(folder);
  // The test for empty must come first, since back() on an empty string is undefined. A value with
  // nothing before its comment therefore gives no finding here, and either separator is accepted
  // on both systems.
  if (meant.empty() || meant.back() == '\\' || meant.back() == '/')
    return findings;
  // The message shows the joined path with a real archive where there is one. For the folder
  // "mods", a first group of "A.GRP" gives "modsA.GRP"; with no modifications the placeholder
  // gives "modsNAME.ARC".
  const std::string example =
      modifications.empty()
          ? std::string("NAME.ARC")
          : std::string(modifications[0].modification->group());
  // Where the separator is missing: after the value meant.
  findings.add(
      modDirectory.line,
      columnAt(meant, meant.size(), reading.utf8, modDirectory.column),
      Rule::kMissingSeparator,
      key + " is " + inQuotes(folder) + ", which does not end with '\\' or " +
          "'/': each " + inQuotes(kGroupKey) + " and " + inQuotes(kConKey) +
          " is appended to it directly, as in " + inQuotes(folder + example));
  return findings;
}
