/*
 * Reads one file three times through the launcher's own readers: as a whole, for its settings and
 * for its catalogue. Observers hooked into each reading copy the reported lines into a
 * CatalogueReading, so the checks work on what the readers really saw. The section callbacks set
 * the range that decides which pairs the line callbacks keep.
 */
#include "checker/catalogue_reading.h"

#include <ostream>

#include "config/catalogue_reader.h"
#include "config/section_reader.h"
#include "foundation/game_folder.h"
#include "foundation/text_utils.h"

namespace {

// A range that was not set has a null begin, from which a std::string may not be built.
std::string textOf(TextRange range) {
  if (range.begin == nullptr) return std::string();
  return std::string(range.begin, range.size());
}

LineRecord recordOf(const LineEvent& event) {
  LineRecord record;
  record.number = event.number;
  record.text = event.text;
  record.cut = event.cut;
  record.kind = event.kind;
  if (event.kind == LineKind::kPair) {
    record.key = textOf(event.key);
    record.value = textOf(event.value);
  }
  record.name = textOf(event.name);
  return record;
}

}  // namespace

// Empty text gives false on purpose: an empty line ends a block, a line of blanks does not.
bool onlyBlanks(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!isBlank(c)) return false;
  return true;
}

CatalogueReading readAsTheLauncher(const std::string& path) {
  CatalogueReading reading;

  // The whole file, as the section reader reads it when asked for no
  // section: every line, classified by the launcher's grammar.
  {
    ReadObserver observer;
    observer.line = [&reading](const LineEvent& e) {
      reading.lines.push_back(recordOf(e));
    };
    readSection(path.c_str(), nullptr, AllowDuplicates::kYes, &observer);
  }

  // The settings, as the launcher reads them.
  {
    ReadObserver observer;
    observer.line = [&reading](const LineEvent& e) {
      // Until sectionBegun sets the header, holds() is false, so pairs ahead of the section are
      // left out; sectionEnded shuts out those after it.
      if (e.kind == LineKind::kPair && reading.settings.holds(e.number))
        reading.settingsPairs.push_back(recordOf(e));
    };
    observer.sectionBegun = [&reading](int32_t n) {
      reading.settings.header = n;
    };
    observer.sectionEnded = [&reading](int32_t n) { reading.settings.end = n; };
    const OwnedList<KeyValue> settings = readSection(
        path.c_str(), kSettingsSection, AllowDuplicates::kNo, &observer);
    const char* folder = findValue(kModDirectoryKey, settings.get());
    reading.modDirectory.given = folder != nullptr;
    // Copied, because the list of settings ends with this scope. An empty value still counts as
    // given.
    if (folder != nullptr) reading.modDirectory.value = folder;
  }

  // The catalogue, as the launcher reads it.
  {
    ReadObserver observer;
    std::vector<LineRecord> pending;
    observer.line = [&](const LineEvent& e) {
      if (e.kind == LineKind::kPair && reading.catalogue.holds(e.number))
        pending.push_back(recordOf(e));
    };
    observer.sectionBegun = [&reading](int32_t n) {
      reading.catalogue.header = n;
    };
    observer.sectionEnded = [&reading](int32_t n) {
      reading.catalogue.end = n;
    };
    observer.blockCompleted = [&](const BlockEvent& block) {
      // The pairs gathered since the last block belong to this one. The clear() gives the
      // moved-from vector a known, empty state for the next.
      reading.blocks.push_back({block, std::move(pending)});
      pending.clear();
    };
    // The launcher's own error lines go nowhere: the findings say more.
    std::ostream discarded(nullptr);
    reading.modifications = readModifications(
        path.c_str(), kModificationsSection, discarded, &observer);
  }
  return reading;
}
