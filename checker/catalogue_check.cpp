/*
 * Reads a configuration file through the launcher's own readers and runs the checks over what they
 * saw. checkCatalogue stops early when the file does not open or its encoding check fails.
 * Otherwise readAsTheLauncher goes through the file three times, for its lines, its settings and
 * its catalogue, with observers that copy each event into one CatalogueReading. The checks work
 * from that reading, and their results are gathered in the CatalogueCheck that is returned.
 */
#include "checker/catalogue_check.h"

#include <ostream>

#include "checker/checks.h"
#include "config/readers.h"
#include "foundation/game_folder.h"
#include "foundation/text_utils.h"
#include "platform/player_text.h"

CatalogueCheck checkCatalogue(const std::string& path,
                              const CheckScope& scope) {
  CatalogueCheck check;
  check.scope = scope;
  check.opened = checkFileOpens(path, check.findings);
  // After this return the later fields keep their defaults; opened tells a file that did not open
  // from one stopped by its encoding.
  if (!check.opened || !checkFileEncoding(path, check.findings)) return check;

  check.utf8 = fileIsUtf8(path);
  CatalogueReading reading = readAsTheLauncher(path, check.utf8);
  // Each step takes what it needs and gives back what it found; their
  // findings go in one after another, in the order that a line's findings
  // are written.
  SettingsPairsCheck settings = checkSettingsPairs(reading);
  check.findings.append(settings.findings);
  check.modDirectory = reading.modDirectory;
  check.modDirectory.line = settings.modDirectoryLine;
  if (const LineRecord* line = lineNumbered(reading, settings.modDirectoryLine))
    check.modDirectory.column = line->valueColumn;
  BlocksCheck blocks = checkBlocks(reading);
  check.findings.append(blocks.findings);
  check.findings.append(checkLines(reading));
  check.findings.append(checkHeaders(reading));
  check.findings.append(checkCommentsAfterValues(reading));
  check.findings.append(
      checkModDirectory(reading, check.modDirectory, blocks.modifications));
  check.findings.append(
      checkPathVariables(check.modDirectory, blocks.modifications, check.utf8));
  check.findings.append(checkCatalogueSection(reading));
  IgnoreComments comments = readIgnoreComments(reading);
  check.findings.append(comments.findings);
  check.silenced = std::move(comments.silenced);
  // Moved only here, because the folder and path variable checks above still read these
  // modifications.
  check.modifications = std::move(blocks.modifications);
  check.unlaunchedFiles = std::move(blocks.unlaunchedFiles);
  // The modifications borrowed from it stay where they are.
  check.catalogue = std::move(reading.modifications);
  return check;
}

namespace {

std::string textOf(TextRange range) {
  if (range.begin == nullptr) return std::string();
  return std::string(range.begin, range.size());
}

// The record owns copies of the texts, so it stays valid whatever becomes of the event's pointers
// after the callback.
LineRecord recordOf(const LineEvent& event, bool utf8) {
  LineRecord record;
  record.number = event.number;
  record.text = event.text;
  std::size_t start = 0;
  while (start < record.text.size() && isBlank(record.text[start])) ++start;
  record.startColumn = columnAt(record.text, start, utf8);
  if (event.kind == LineKind::kPair) {
    // The key and value ranges point into the event's own text, so the difference of the pointers
    // is the byte offset that columnAt turns into a column.
    record.keyColumn =
        columnAt(record.text,
                 static_cast<std::size_t>(event.key.begin - event.text), utf8);
    record.valueColumn = columnAt(
        record.text, static_cast<std::size_t>(event.value.begin - event.text),
        utf8);
  }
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

// Counts the characters that begin before the byte offset, stopping at the end of the text. In
// UTF-8 a continuation byte adds nothing: with start 1, offset 3 in "aéb" passes one byte of 'a'
// and two of 'é' and gives column 3.
int32_t columnAt(const std::string& text, std::size_t offset, bool utf8,
                 int32_t start) {
  int32_t column = start;
  for (std::size_t i = 0; i < offset && i < text.size();) {
    // A UTF-8 character's bytes after its first go with it, and so does
    // the second byte of a letter of a double-byte code page.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!utf8 || (byte & 0xC0) != 0x80) ++column;
    i += utf8 ? 1 : textCharacterLength(text, i);
  }
  return column;
}

const LineRecord* lineNumbered(const CatalogueReading& reading,
                               int32_t number) {
  if (number < 1) return nullptr;
  const auto index = static_cast<std::size_t>(number - 1);
  return index < reading.lines.size() ? &reading.lines[index] : nullptr;
}

int32_t startColumnOf(const CatalogueReading& reading, int32_t number) {
  const LineRecord* line = lineNumbered(reading, number);
  return line == nullptr ? 1 : line->startColumn;
}

// An empty text does not count: an empty line ends a block, while a line of blanks does not.
bool onlyBlanks(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!isBlank(c)) return false;
  return true;
}

CatalogueReading readAsTheLauncher(const std::string& path, bool utf8) {
  CatalogueReading reading;
  reading.utf8 = utf8;

  // The whole file, as the section reader reads it when asked for no
  // section: every line, classified by the launcher's grammar.
  {
    ReadObserver observer;
    observer.line = [&reading, utf8](const LineEvent& e) {
      reading.lines.push_back(recordOf(e, utf8));
    };
    readSection(path.c_str(), nullptr, AllowDuplicates::kYes, &observer);
  }

  // The settings, as the launcher reads them.
  {
    ReadObserver observer;
    observer.line = [&reading, utf8](const LineEvent& e) {
      // The range tested here is filled in by the two callbacks below during this same read.
      if (e.kind == LineKind::kPair && reading.settings.holds(e.number))
        reading.settingsPairs.push_back(recordOf(e, utf8));
    };
    observer.sectionBegun = [&reading](int32_t n) {
      reading.settings.header = n;
    };
    observer.sectionEnded = [&reading](int32_t n) { reading.settings.end = n; };
    const OwnedList<KeyValue> settings = readSection(
        path.c_str(), kSettingsSection, AllowDuplicates::kNo, &observer);
    const char* folder = findValue(kModDirectoryKey, settings.get());
    // Tells a missing key from one given with an empty value. The value is copied, since the list
    // is released at the end of this scope.
    reading.modDirectory.given = folder != nullptr;
    if (folder != nullptr) reading.modDirectory.value = folder;
  }

  // The catalogue, as the launcher reads it.
  {
    ReadObserver observer;
    // Collects the pairs of the block being read until blockCompleted hands them over with its
    // event.
    std::vector<LineRecord> pending;
    observer.line = [&](const LineEvent& e) {
      if (e.kind == LineKind::kPair && reading.catalogue.holds(e.number))
        pending.push_back(recordOf(e, utf8));
    };
    observer.sectionBegun = [&reading](int32_t n) {
      reading.catalogue.header = n;
    };
    observer.sectionEnded = [&reading](int32_t n) {
      reading.catalogue.end = n;
    };
    observer.blockCompleted = [&](const BlockEvent& block) {
      // Rejected blocks are kept too, with a null modification. The clear that follows is needed
      // because a moved-from vector has no specified content, and the next block must start with
      // no pairs.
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
