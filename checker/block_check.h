// The blocks of [Modifications]: their keys, the blocks that the launcher
// rejects, the empty lines between them, and their names.
#ifndef AMBERSHORE_CHECKER_BLOCK_CHECK_H_
#define AMBERSHORE_CHECKER_BLOCK_CHECK_H_

#include <string>
#include <vector>

#include "checker/catalogue_check.h"
#include "checker/catalogue_reading.h"

// The four block keys, Name first: its repeat says more than the others'.
extern const std::vector<const char*> kBlockKeyTexts;

// Whether |key| is one of the four block keys, under the readers' rule.
bool isBlockKey(const std::string& key);

struct BlocksCheck {
  Findings findings;
  std::vector<CheckedModification> modifications;  // the catalogue's order
  std::vector<BlockFile> unlaunchedFiles;          // in file order
};

// The findings about each block of |reading|: unknown and repeated keys,
// where an empty line is missing between two modifications (one finding
// for each), rejected blocks, empty and repeated names; with the menu's
// modifications and the files that rejected blocks and lost modifications
// name.
BlocksCheck checkBlocks(const CatalogueReading& reading);

#endif  // AMBERSHORE_CHECKER_BLOCK_CHECK_H_
