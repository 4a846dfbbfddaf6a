// Reading the pairs of one section, and looking up a value among them.
#ifndef AMBERSHORE_CONFIG_SECTION_READER_H_
#define AMBERSHORE_CONFIG_SECTION_READER_H_

#include "config/read_status.h"
#include "foundation/pointer_list.h"

struct ReadObserver;

// Whether readSection keeps every pair of a key, or only the first.
enum class AllowDuplicates : bool { kNo, kYes };

// The pairs of the first section named |sectionName| (matched without
// regard to case) in the file at |path|, in file order; for a null or empty
// name, the pairs of the whole file. The section ends at the next line that
// is a header and no pair. With AllowDuplicates::kNo only the first pair
// of each key is kept. Never null: a null or empty path, a missing file or a
// missing section give an empty list. Writes nothing. |observer|, if any,
// learns of every line read and of the section's header and end. |status|,
// if any, learns whether the file could be opened and whether a read error
// cut the reading short; the list then holds what was read before it.
OwnedList<KeyValue> readSection(const char* path, const char* sectionName,
                                AllowDuplicates allowDuplicates,
                                const ReadObserver* observer = nullptr,
                                ReadStatus* status = nullptr);

// The value of the first pair of |list| whose key equals |key| without
// regard to case, borrowed from the list; null for a null or empty key, a
// null or empty list, or a key that is not there.
const char* findValue(const char* key, const KeyValueList* list);

#endif  // AMBERSHORE_CONFIG_SECTION_READER_H_
