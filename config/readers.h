// The two readers of the configuration file: the pairs of one section, and
// the catalogue of modifications with the four keys of its blocks. Both
// walk the file alike, to the section they want and through it.
#ifndef AMBERSHORE_CONFIG_READERS_H_
#define AMBERSHORE_CONFIG_READERS_H_

#include <ostream>
#include <string>

#include "config/line_reader.h"
#include "foundation/game_folder.h"
#include "foundation/pointer_list.h"
#include "foundation/text_utils.h"

struct ReadObserver;

// The four keys that a catalogue block is made of, shared by the reader and
// the checker, so that both take the same pair for the same key: in the
// order of a modification's fields; kBlockKeys counts them and stands for
// any other key.
enum BlockKey {
  kNameBlockKey,
  kTypeBlockKey,
  kConBlockKey,
  kGroupBlockKey,
  kBlockKeys
};

inline const TextRange kBlockKeyNames[kBlockKeys] = {
    {kNameKey, kNameKey + sizeof kNameKey - 1},
    {kTypeKey, kTypeKey + sizeof kTypeKey - 1},
    {kConKey, kConKey + sizeof kConKey - 1},
    {kGroupKey, kGroupKey + sizeof kGroupKey - 1}};

// Which of the four keys |key| is; kBlockKeys for any other.
inline int blockKeyOf(TextRange key) {
  // Inline and unrolled, so that the reader compares with keys of known
  // length and letters.
#pragma GCC unroll 4
  for (int which = 0; which < kBlockKeys; ++which)
    if (sameKey(key, kBlockKeyNames[which])) return which;
  return kBlockKeys;
}

inline int blockKeyOf(const std::string& key) {
  return blockKeyOf(TextRange{key.data(), key.data() + key.size()});
}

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

#endif  // AMBERSHORE_CONFIG_READERS_H_
