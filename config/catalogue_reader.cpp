#include "config/catalogue_reader.h"

#include <cstddef>
#include <cstring>
#include <memory>

#include "config/line_reader.h"
#include "config/read_observer.h"
#include "config/section_scan.h"
#include "foundation/game_folder.h"
#include "foundation/text_utils.h"

namespace {

// The keys that a modification is made of, in the order of its fields.
enum BlockKey { kName, kType, kCon, kGroup, kBlockKeys };
const TextRange kBlockKeyNames[kBlockKeys] = {
    {kNameKey, kNameKey + sizeof kNameKey - 1},
    {kTypeKey, kTypeKey + sizeof kTypeKey - 1},
    {kConKey, kConKey + sizeof kConKey - 1},
    {kGroupKey, kGroupKey + sizeof kGroupKey - 1}};

// The block under work. Of its pairs it keeps only the value of the first
// of each of the four keys: under "the first occurrence wins" no other pair
// can change what the block gives, so a block of any length costs its four
// slots and nothing more. A value is copied out of its line, which the line
// reader overwrites as it goes on. That the block held a pair at all is
// kept apart, since a block of other keys only is still completed, and
// rejected. The lines are those of the block's first pair and of the pairs
// kept (counted from 1), 0 for a key not given.
struct Block {
  bool holdsPairs = false;
  int32_t firstLine = 0;
  int32_t keyLines[kBlockKeys] = {};
  char values[kBlockKeys][kLineBufferSize];
  std::size_t valueLengths[kBlockKeys] = {};

  // The value of |key|, or {nullptr, nullptr} where the block has none.
  TextRange value(BlockKey key) const {
    if (keyLines[key] == 0) return {nullptr, nullptr};
    return {values[key], values[key] + valueLengths[key]};
  }
};

// Which of the four keys |key| is; kBlockKeys for any other key.
int blockKeyOf(TextRange key) {
  for (int which = 0; which < kBlockKeys; ++which)
    if (sameKey(key, kBlockKeyNames[which])) return which;
  return kBlockKeys;
}

// Takes the pair of line |number| into the block.
void gather(Block& block, TextRange key, TextRange value, int32_t number,
            const ReadReport& report) {
  if (!block.holdsPairs) {
    block.holdsPairs = true;
    block.firstLine = number;
    report.tell(&ReadObserver::blockBegun, number);
  }
  const int which = blockKeyOf(key);
  if (which == kBlockKeys || block.keyLines[which] != 0) return;
  block.keyLines[which] = number;
  // A value is part of a line, so it fits.
  std::memcpy(block.values[which], value.begin, value.size());
  block.valueLengths[which] = value.size();
}

// Turns the block into a modification, or reports it, then empties it for
// the next one. Line |endLine| completed it.
void completeBlock(Block& block, ModificationList& result, std::ostream& out,
                   int32_t endLine, const ReadReport& report) {
  const TextRange name = block.value(kName);
  const Modification* made = nullptr;
  if (name.begin != nullptr && block.keyLines[kType] != 0 &&
      block.keyLines[kGroup] != 0) {
    const TextRange con = block.value(kCon);
    result.append(Modification::make(name, block.value(kType),
                                     con.begin != nullptr ? con : rangeOf(""),
                                     block.value(kGroup))
                      .release());
    made = result.at(result.count() - 1);
  } else {
    out << "ERROR: Invalid mod detected.";
    if (name.begin != nullptr) {
      out << " Name of mod: \"";
      out.write(name.begin, static_cast<std::streamsize>(name.size()));
      out << "\"";
    }
    out << std::endl;
  }
  report.tell(&ReadObserver::blockCompleted,
              BlockEvent{block.firstLine, endLine, block.keyLines[kName],
                         block.keyLines[kType], block.keyLines[kCon],
                         block.keyLines[kGroup], made});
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
  const ScanEnd end =
      scanSection(path, sectionName, false, report, [&](const LineEvent& line) {
        if (line.kind == LineKind::kPair)
          gather(block, line.key, line.value, line.number, report);
        else if (line.kind == LineKind::kEmpty && block.holdsPairs)
          completeBlock(block, *result, out, line.number, report);
      });
  // The end of the section completes a pending block as an empty line
  // would, so that neither a missing final line break nor a header straight
  // after the block loses it.
  if (block.holdsPairs)
    completeBlock(block, *result, out, end.lastLine, report);
  if (end.endedByHeader) report.tell(&ReadObserver::sectionEnded, end.lastLine);
  if (status != nullptr) *status = end.read;
  return result;
}
