// Reads a catalogue through the launcher's own readers and says where the
// launcher takes it otherwise than its author probably meant: what a check
// looks at, the reading that the checks share, and what they found.
#ifndef AMBERSHORE_CHECKER_CATALOGUE_CHECK_H_
#define AMBERSHORE_CHECKER_CATALOGUE_CHECK_H_

#include <cstdint>
#include <string>
#include <vector>

#include "checker/findings.h"
#include "config/read_observer.h"
#include "foundation/pointer_list.h"

// What a check looks at: the system whose launch it predicts, and whether
// it looks at the game's folder at all.

// The system whose launch takes the catalogue's values: on Windows the
// programs' C runtime splits the words, and names match in either letter
// case; on a POSIX system none of that.
enum class TargetSystem { kWindows, kPosix };

#ifdef _WIN32
inline constexpr TargetSystem kHostSystem = TargetSystem::kWindows;
#else
inline constexpr TargetSystem kHostSystem = TargetSystem::kPosix;
#endif

struct CheckScope {
  TargetSystem system = kHostSystem;
  // false: the file alone, with no archive, con file, program or demo file
  // looked up, as for a catalogue kept apart from the game.
  bool lookInFolder = true;
};

// A modification of the menu, with the lines of the pairs it came from (0
// where the block had no such pair).
struct CheckedModification {
  const Modification* modification;  // borrowed from the catalogue
  int32_t nameLine;
  int32_t conLine;
  int32_t groupLine;
  // The columns of the values of those lines (findings.h).
  int32_t nameColumn = 0;
  int32_t conColumn = 0;
  int32_t groupColumn = 0;
};

enum class BlockFileKind { kArchive, kCon };

// A file that a block names although no launch uses it: the block was
// rejected, or lost to the block before it. It is checked all the same, so
// that mending the block reveals no new error.
struct BlockFile {
  BlockFileKind kind;
  std::string name;  // as written, without the Mod Directory
  int32_t line;
  int32_t column;  // of the value
};

// The Mod Directory that the launcher takes, and the line that gives it.
struct ModDirectorySetting {
  bool given = false;  // false: the key is missing
  std::string value;
  int32_t line = 0;
  int32_t column = 0;  // of the value

  // As the launch takes it: null when the key is missing.
  const char* text() const { return given ? value.c_str() : nullptr; }
};

struct CatalogueCheck {
  CheckScope scope;
  bool utf8 = false;  // the file is UTF-8: its columns count characters
  Findings findings;
  bool opened = false;  // false: nothing else was read
  OwnedList<Modification> catalogue;
  std::vector<CheckedModification> modifications;  // the catalogue's order
  std::vector<BlockFile> unlaunchedFiles;          // in file order
  ModDirectorySetting modDirectory;
  std::vector<Silenced> silenced;  // by the file's ignore comments
};

// Gives what the file at |path| itself says, read by readAsTheLauncher
// (below) once it opens and is text, and what checkLaunchFiles needs to look
// at the files that it names.
CatalogueCheck checkCatalogue(const std::string& path,
                              const CheckScope& scope = CheckScope());

// A catalogue read as the launcher reads it, kept for the checks: every
// line of the file, the settings' pairs and the catalogue's blocks, each
// with the numbers of its lines.

// A line as a reader reported it, copied out of the reader's buffer.
struct LineRecord {
  int32_t number = 0;
  // Where its parts begin, as columns (findings.h): its first character
  // that is no blank (1 for an empty line), and a pair's key and value.
  int32_t startColumn = 1;
  int32_t keyColumn = 0;
  int32_t valueColumn = 0;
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
  bool utf8 = false;  // the file is UTF-8: its columns count characters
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
// the launcher's readings looks at. |utf8|: the file is UTF-8, for the
// columns.
CatalogueReading readAsTheLauncher(const std::string& path, bool utf8);

// The column of the byte at |offset| in |text|, a line or the part of one
// that begins at column |start|: each character counts one in a UTF-8
// file (|utf8|), each byte in any other, but a letter of a double-byte
// ANSI code page (Windows), which counts one.
int32_t columnAt(const std::string& text, std::size_t offset, bool utf8,
                 int32_t start = 1);

// The line numbered |number| of the whole file, which numbers its lines
// from 1 without a gap; null for none.
const LineRecord* lineNumbered(const CatalogueReading& reading, int32_t number);

// The column of the first character that is no blank in line |number|; 1
// where there is no such line (the file changed between two readings).
int32_t startColumnOf(const CatalogueReading& reading, int32_t number);

// Whether |text| is not empty and holds only blanks.
bool onlyBlanks(const std::string& text);

#endif  // AMBERSHORE_CHECKER_CATALOGUE_CHECK_H_
