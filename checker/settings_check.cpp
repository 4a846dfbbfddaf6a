#include "checker/settings_check.h"

#include "checker/block_check.h"
#include "checker/key_hint.h"
#include "checker/line_check.h"
#include "foundation/game_folder.h"
#include "foundation/text_utils.h"

namespace {

std::string inBrackets(const char* section) {
  return std::string("[") + section + "]";
}

}  // namespace

void checkSettingsPairs(const CatalogueReading& reading,
                        CatalogueCheck& check) {
  Findings& findings = check.findings;
  const std::string settings = inBrackets(kSettingsSection);
  for (const LineRecord& line : reading.settingsPairs) {
    if (sameKey(line.key.c_str(), kModDirectoryKey)) {
      if (check.modDirectoryLine == 0) {
        check.modDirectoryLine = line.number;
      } else {
        findings.add(line.number, Rule::kRepeatedKey,
                     inQuotes(kModDirectoryKey) +
                         " given again: the launcher keeps the first, at "
                         "line " +
                         std::to_string(check.modDirectoryLine));
      }
    } else if (isBlockKey(line.key)) {
      findings.add(line.number, Rule::kMisplacedKey,
                   "the key " + inQuotes(line.key) + " belongs in a block of " +
                       inBrackets(kModificationsSection) + "; " + settings +
                       " knows only " + inQuotes(kModDirectoryKey));
    } else {
      findings.add(line.number, Rule::kUnknownKey,
                   "unknown key " + inQuotes(line.key) + " in " + settings +
                       unknownKeyHint(line.key, {kModDirectoryKey}));
    }
  }
}

void checkModDirectory(const CatalogueReading& reading, CatalogueCheck& check) {
  const std::string key = inQuotes(kModDirectoryKey);
  if (reading.settings.header == 0) {
    check.findings.add(0, Rule::kNoModDirectory,
                       "no " + inBrackets(kSettingsSection) +
                           " section, so no " + key +
                           ": the launcher looks for the modifications' "
                           "files in the game's folder");
    return;
  }
  if (check.modDirectory == nullptr) {
    check.findings.add(reading.settings.header, Rule::kNoModDirectory,
                       "no " + key + " in " + inBrackets(kSettingsSection) +
                           ": the launcher looks for the modifications' "
                           "files in the game's folder");
    return;
  }
  const std::string folder = check.modDirectory;
  // A comment after the value has a note of its own.
  const std::string meant = beforeComment(folder);
  if (meant.empty() || meant.back() == '\\' || meant.back() == '/') return;
  const std::string example =
      check.modifications.empty()
          ? std::string("NAME.ARC")
          : std::string(check.modifications[0].modification->group());
  check.findings.add(
      check.modDirectoryLine, Rule::kMissingSeparator,
      key + " is " + inQuotes(folder) + ", which does not end with '\\' or " +
          "'/': each " + inQuotes(kGroupKey) + " and " + inQuotes(kConKey) +
          " is appended to it directly, as in " + inQuotes(folder + example));
}
