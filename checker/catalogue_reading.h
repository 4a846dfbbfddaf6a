// A catalogue read as the launcher reads it, kept for the checks: every
// line of the file, the settings' pairs and the catalogue's blocks, each
// with the numbers of its lines.
#ifndef AMBERSHORE_CHECKER_CATALOGUE_READING_H_
#define AMBERSHORE_CHECKER_CATALOGUE_READING_H_

#include <cstdint>
#include <string>
#include <vector>

#include "checker/catalogue_check.h"
#include "config/read_observer.h"

// A line as a reader reported it, copied out of the reader's buffer.
struct LineRecord {
  int32_t number = 0;
  std::string text;
  bool cut = false;
  LineKind kind = LineKind::kIgnored;
  std::string key;
  std::string value;
  std::string name;  // where the line is also a header
};

// The lines that one reading of the launcher's took as its section: from
// the wanted header (excluded) up to the header that ended it (excluded),
// or the end of the file.
struct SectionRange {
  int32_t header = 0;  // 0: the section was not found
  int32_t end = INT32_MAX;

  bool holds(int32_t line) const {
    return header > 0 && line > header && line < end;
  }
};

// A block of the catalogue as the reader completed it, with its pairs.
struct BlockRecord {
  BlockEvent event;  // its modification is borrowed from the catalogue
  std::vector<LineRecord> pairs;
};

struct CatalogueReading {
  std::vector<LineRecord> lines;  // the whole file, by the line grammar
  SectionRange settings;
  std::vector<LineRecord> settingsPairs;
  SectionRange catalogue;
  std::vector<BlockRecord> blocks;
  // What the launcher takes: its modifications, which |blocks| borrow, and
  // the value of its Mod Directory (its line is the settings check's).
  OwnedList<Modification> modifications;
  ModDirectorySetting modDirectory;
};

// Reads the file at |path| as the launcher does, its settings and its
// catalogue, and once more as a whole, line by line, for what neither of
// the launcher's readings looks at.
CatalogueReading readAsTheLauncher(const std::string& path);

// Whether |text| is not empty and holds only blanks.
bool onlyBlanks(const std::string& text);

#endif  // AMBERSHORE_CHECKER_CATALOGUE_READING_H_
