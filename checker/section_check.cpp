#include "checker/checks.h"

#include "foundation/game_folder.h"
#include "foundation/nearest_name.h"
#include "foundation/text_utils.h"

namespace {

const std::vector<const char*> kSections = {kSettingsSection,
                                            kModificationsSection};

// Gives at most one finding for a header, so the order of the tests matters: the empty name, then
// the two known names, and only then the nearest name, which would otherwise be suggested for a
// header that is already right.
void checkHeader(const LineRecord& line, const CatalogueReading& reading,
                 Findings& findings) {
  const int32_t n = line.number;
  if (line.name.empty()) {
    findings.add(n, line.startColumn, Rule::kEmptySectionName,
                 "a header with an empty name ends the section before it "
                 "and begins none");
    return;
  }
  for (const char* section : kSections) {
    if (!sameKey(line.name.c_str(), section)) continue;
    const SectionRange& first =
        section == kSettingsSection ? reading.settings : reading.catalogue;
    if (n != first.header)
      findings.add(n, line.startColumn, Rule::kRepeatedSection,
                   "a second [" + std::string(section) +
                       "] section, which the launcher never reads: it "
                       "reads only the first, at line " +
                       std::to_string(first.header));
    return;
  }
  if (const char* nearest = nearestName(line.name, kSections)) {
    findings.add(n, line.startColumn, Rule::kMisspeltSection,
                 "the launcher reads no section " + inQuotes(line.name) +
                     "; did you mean [" + nearest + "]?");
  } else {
    findings.add(
        n, line.startColumn, Rule::kUnreadSection,
        "the launcher does not read the section " + inQuotes(line.name));
  }
}

}  // namespace

Findings checkHeaders(const CatalogueReading& reading) {
  Findings findings;
  for (const LineRecord& line : reading.lines)
    if (line.kind == LineKind::kHeader) checkHeader(line, reading, findings);
  return findings;
}

Findings checkCatalogueSection(const CatalogueReading& reading) {
  Findings findings;
  const std::string offer = ": the menu would offer only \"Next\"";
  if (reading.catalogue.header == 0) {
    std::string text =
        std::string("no [") + kModificationsSection + "] section" + offer;
    for (const LineRecord& line : reading.lines)
      if (line.kind == LineKind::kHeader &&
          nearestName(line.name, {kModificationsSection}) != nullptr) {
        text += " (is " + inQuotes(line.name) + " at line " +
                std::to_string(line.number) + " meant?)";
        // Only the first header with a near name is offered as the one meant.
        break;
      }
    findings.add(0, 0, Rule::kNoModificationsSection, text);
  } else if (reading.modifications->count() == 0) {
    findings.add(reading.catalogue.header,
                 startColumnOf(reading, reading.catalogue.header),
                 Rule::kNoModification,
                 std::string("no modification in [") + kModificationsSection +
                     "]" + offer);
  }
  return findings;
}
