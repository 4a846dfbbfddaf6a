#include "config/catalogue_reader.h"

#include <memory>

#include "config/line_grammar.h"
#include "config/line_reader.h"
#include "config/section_reader.h"
#include "foundation/text_utils.h"

namespace {

// The keys that a modification is made of, in the order of its fields.
enum BlockKey { kName, kType, kCon, kGroup, kBlockKeys };
const char* const kBlockKeyNames[kBlockKeys] = {"Name", "Type", "Con", "Group"};

// The block under work. Of its pairs it keeps only the first of each of the
// four keys: under "the first occurrence wins" no other pair can change
// what the block gives, so a block of any length costs no more memory than
// four pairs. That it held a pair at all is kept apart, since a block of
// other keys only is still completed, and rejected.
struct Block {
  OwnedList<KeyValue> pairs = makeOwnedList<KeyValue>(10);
  bool holdsPairs = false;
  bool kept[kBlockKeys] = {};
};

// Which of the four keys |key| is; kBlockKeys for any other key.
int blockKeyOf(TextRange key) {
  for (int which = 0; which < kBlockKeys; ++which)
    if (sameKey(key, kBlockKeyNames[which])) return which;
  return kBlockKeys;
}

void gather(Block& block, TextRange key, TextRange value) {
  block.holdsPairs = true;
  const int which = blockKeyOf(key);
  if (which == kBlockKeys || block.kept[which]) return;
  block.kept[which] = true;
  block.pairs->append(
      new KeyValue(key.begin, key.size(), value.begin, value.size()));
}

// Turns the pairs gathered in |block| into a modification, or reports them,
// then releases them and empties the block for the next one.
void completeBlock(Block& block, ModificationList& result, std::ostream& out) {
  const KeyValueList* pairs = block.pairs.get();
  const char* name = findValue(kBlockKeyNames[kName], pairs);
  const char* type = findValue(kBlockKeyNames[kType], pairs);
  const char* con = findValue(kBlockKeyNames[kCon], pairs);
  const char* group = findValue(kBlockKeyNames[kGroup], pairs);
  if (name != nullptr && type != nullptr && group != nullptr) {
    result.append(
        new Modification(name, type, con != nullptr ? con : "", group));
  } else {
    out << "ERROR: Invalid mod detected.";
    if (name != nullptr) out << " Name of mod: \"" << name << "\"";
    out << std::endl;
  }
  releaseItems(*block.pairs);
  block.holdsPairs = false;
  for (bool& kept : block.kept) kept = false;
}

}  // namespace

OwnedList<Modification> readModifications(const char* path,
                                          const char* sectionName,
                                          std::ostream& out) {
  OwnedList<Modification> result = makeOwnedList<Modification>(10);
  if (path == nullptr || path[0] == '\0') return result;
  Block block;
  bool inSection = false;

  LineReader reader(path);
  char input[kLineBufferSize];
  while (reader.readLine(input)) {
    if (isCommentLine(input)) continue;
    if (!inSection) {
      // Before the section only its header matters; a pair made here would
      // be released unused.
      inSection = isHeaderOfSection(input, sectionName);
      continue;
    }
    TextRange key;
    TextRange value;
    if (cutKeyValue(input, &key, &value)) {
      gather(block, key, value);
      continue;
    }
    // Any further header ends the section, the wanted name again included.
    if (isSectionHeader(input)) break;
    if (input[0] == '\0' && block.holdsPairs)
      completeBlock(block, *result, out);
  }
  // The end of the section completes a pending block as an empty line
  // would, so that neither a missing final line break nor a header straight
  // after the block loses it.
  if (block.holdsPairs) completeBlock(block, *result, out);
  return result;
}
