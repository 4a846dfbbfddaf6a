// Reading the catalogue of modifications.
#ifndef AMBERSHORE_CONFIG_CATALOGUE_READER_H_
#define AMBERSHORE_CONFIG_CATALOGUE_READER_H_

#include <ostream>

#include "config/read_status.h"
#include "foundation/pointer_list.h"

struct ReadObserver;

// The modifications of the first section named |sectionName| (matched
// without regard to case) in the file at |path|, in file order. Each block
// of pairs ends at an empty line, at the header that ends the section, or at
// the end of the file. A block with "Name", "Type" and "Group" becomes a
// Modification ("Con" is optional); any other block is reported on |out| by
// one flushed error line and skipped. Never null: a null or empty path, a
// missing file or a missing section give an empty list and no output.
// |observer| and |status| as for readSection; the observer also learns of
// each block's first pair and completion.
OwnedList<Modification> readModifications(
    const char* path, const char* sectionName, std::ostream& out,
    const ReadObserver* observer = nullptr, ReadStatus* status = nullptr);

#endif  // AMBERSHORE_CONFIG_CATALOGUE_READER_H_
