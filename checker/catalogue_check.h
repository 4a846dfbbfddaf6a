// Reads a catalogue through the launcher's own readers and says where the
// launcher takes it otherwise than its author probably meant.
#ifndef AMBERSHORE_CHECKER_CATALOGUE_CHECK_H_
#define AMBERSHORE_CHECKER_CATALOGUE_CHECK_H_

#include <cstdint>
#include <string>
#include <vector>

#include "checker/check_scope.h"
#include "checker/findings.h"
#include "foundation/pointer_list.h"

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

// Reads the file at |path| as the launcher does (its settings and its
// catalogue) and once more as a whole, line by line, for what neither of the
// launcher's readings looks at. Finds what the file itself says; the files
// it names are looked at by checkLaunchFiles.
CatalogueCheck checkCatalogue(const std::string& path,
                              const CheckScope& scope = CheckScope());

#endif  // AMBERSHORE_CHECKER_CATALOGUE_CHECK_H_
