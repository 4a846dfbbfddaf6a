#include "config/catalogue_reader.h"

#include <cstddef>
#include <memory>

#include "config/read_observer.h"
#include "config/section_reader.h"
#include "config/section_scan.h"
#include "foundation/text_utils.h"

namespace {

// The keys that a modification is made of, in the order of its fields.
enum BlockKey { kName, kType, kCon, kGroup, kBlockKeys };
const char kNameKey[] = "Name";
const char kTypeKey[] = "Type";
const char kConKey[] = "Con";
const char kGroupKey[] = "Group";
const char* const kBlockKeyNames[kBlockKeys] = {kNameKey, kTypeKey, kConKey,
                                                kGroupKey};
const std::size_t kBlockKeyLengths[kBlockKeys] = {
    sizeof kNameKey - 1, sizeof kTypeKey - 1, sizeof kConKey - 1,
    sizeof kGroupKey - 1};

// The block under work. Of its pairs it keeps only the first of each of the
// four keys: under "the first occurrence wins" no other pair can change
// what the block gives, so a block of any length costs no more memory than
// four pairs. That it held a pair at all is kept apart, since a block of
// other keys only is still completed, and rejected. The lines are those of
// the block's first pair and of the pairs kept (counted from 1), 0 for a
// key not given.
struct Block {
  OwnedList<KeyValue> pairs = makeOwnedList<KeyValue>(10);
  bool holdsPairs = false;
  int32_t firstLine = 0;
  int32_t keyLines[kBlockKeys] = {};
};

// Which of the four keys |key| is; kBlockKeys for any other key. Only keys
// of the same length can be the same, which spares most pairs all but one
// comparison.
int blockKeyOf(TextRange key) {
  for (int which = 0; which < kBlockKeys; ++which)
    if (key.size() == kBlockKeyLengths[which] &&
        sameKey(key, kBlockKeyNames[which]))
      return which;
  return kBlockKeys;
}

// Takes the pair of line |number| into the block.
void gather(Block& block, TextRange key, TextRange value, int32_t number,
            const ReadReport& report) {
  if (!block.holdsPairs) {
    block.holdsPairs = true;
    block.firstLine = number;
    report.blockBegun(number);
  }
  const int which = blockKeyOf(key);
  if (which == kBlockKeys || block.keyLines[which] != 0) return;
  block.keyLines[which] = number;
  block.pairs->append(
      new KeyValue(key.begin, key.size(), value.begin, value.size()));
}

// Turns the pairs gathered in |block| into a modification, or reports them,
// then releases them and empties the block for the next one. Line
// |endLine| completed it.
void completeBlock(Block& block, ModificationList& result, std::ostream& out,
                   int32_t endLine, const ReadReport& report) {
  const KeyValueList* pairs = block.pairs.get();
  const char* name = findValue(kBlockKeyNames[kName], pairs);
  const char* type = findValue(kBlockKeyNames[kType], pairs);
  const char* con = findValue(kBlockKeyNames[kCon], pairs);
  const char* group = findValue(kBlockKeyNames[kGroup], pairs);
  const Modification* made = nullptr;
  if (name != nullptr && type != nullptr && group != nullptr) {
    result.append(
        new Modification(name, type, con != nullptr ? con : "", group));
    made = result.at(result.count() - 1);
  } else {
    out << "ERROR: Invalid mod detected.";
    if (name != nullptr) out << " Name of mod: \"" << name << "\"";
    out << std::endl;
  }
  report.blockCompleted({block.firstLine, endLine, block.keyLines[kName],
                         block.keyLines[kType], block.keyLines[kCon],
                         block.keyLines[kGroup], made});
  releaseItems(*block.pairs);
  block.holdsPairs = false;
  for (int32_t& line : block.keyLines) line = 0;
}

}  // namespace

OwnedList<Modification> readModifications(const char* path,
                                          const char* sectionName,
                                          std::ostream& out,
                                          const ReadObserver* observer,
                                          ReadStatus* status) {
  OwnedList<Modification> result = makeOwnedList<Modification>(10);
  Block block;
  const ReadReport report(observer);
  const ScanEnd end = scanSection(
      path, sectionName, false, report,
      [&](const TextRange& key, const TextRange& value, int32_t number) {
        gather(block, key, value, number, report);
      },
      [&](const char* line, int32_t number) {
        if (line[0] == '\0' && block.holdsPairs)
          completeBlock(block, *result, out, number, report);
      });
  // The end of the section completes a pending block as an empty line
  // would, so that neither a missing final line break nor a header straight
  // after the block loses it.
  if (block.holdsPairs)
    completeBlock(block, *result, out, end.lastLine, report);
  if (end.endedByHeader) report.sectionEnded(end.lastLine);
  if (status != nullptr) *status = end.read;
  return result;
}
