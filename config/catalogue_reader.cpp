#include "config/catalogue_reader.h"

#include <cstddef>
#include <cstring>
#include <memory>

#include "config/block_keys.h"
#include "config/line_reader.h"
#include "config/read_observer.h"
#include "config/section_scan.h"
#include "foundation/game_folder.h"
#include "foundation/text_utils.h"

namespace {

// The block under work. Under "the first occurrence wins" only the first
// value of each of the four keys can change what the block gives, so a
// block of any length keeps four slots; a value is copied out of its line,
// which the line reader overwrites. A block of other keys only is still
// completed, and rejected, hence |holdsPairs|. Lines count from 1; 0 for a
// key not given, whose value is then left unread.
struct Block {
  bool holdsPairs = false;
  int32_t firstLine = 0;
  int32_t keyLines[kBlockKeys] = {};
  TextRange values[kBlockKeys] = {};
  char copies[kBlockKeys][kLineBufferSize];
};

// Takes the pair of line |number| into the block.
void addPair(Block& block, TextRange key, TextRange value, int32_t number,
             const ReadObserver* observer) {
  if (!block.holdsPairs) {
    block.holdsPairs = true;
    block.firstLine = number;
    notify(observer, &ReadObserver::blockBegun, number);
  }
  const int which = blockKeyOf(key);
  if (which == kBlockKeys || block.keyLines[which] != 0) return;
  block.keyLines[which] = number;
  // A value is part of a line, so it fits.
  char* copy = block.copies[which];
  std::memcpy(copy, value.begin, value.size());
  block.values[which] = {copy, copy + value.size()};
}

// Turns the block into a modification, or reports it, then empties it for
// the next one. Line |endLine| completed it.
void completeBlock(Block& block, ModificationList& result, std::ostream& out,
                   int32_t endLine, const ReadObserver* observer) {
  const TextRange* values = block.values;
  const Modification* made = nullptr;
  if (block.keyLines[kNameBlockKey] != 0 &&
      block.keyLines[kTypeBlockKey] != 0 &&
      block.keyLines[kGroupBlockKey] != 0) {
    // A block without Con gives {nullptr, nullptr}, the empty text.
    const TextRange con = block.keyLines[kConBlockKey] != 0
                              ? values[kConBlockKey]
                              : TextRange{nullptr, nullptr};
    result.append(Modification::make(values[kNameBlockKey],
                                     values[kTypeBlockKey], con,
                                     values[kGroupBlockKey])
                      .release());
    made = result.at(result.count() - 1);
  } else {
    out << "ERROR: Invalid mod detected.";
    if (block.keyLines[kNameBlockKey] != 0) {
      out << " Name of mod: \"";
      out.write(values[kNameBlockKey].begin,
                static_cast<std::streamsize>(values[kNameBlockKey].size()));
      out << "\"";
    }
    out << std::endl;
  }
  notify(observer, &ReadObserver::blockCompleted,
         BlockEvent{block.firstLine, endLine, block.keyLines[kNameBlockKey],
                    block.keyLines[kTypeBlockKey], block.keyLines[kConBlockKey],
                    block.keyLines[kGroupBlockKey], made});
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
  const ScanEnd end = scanSection(
      path, sectionName, ScanScope::kSection, observer,
      [&](const LineEvent& line) {
        if (line.kind == LineKind::kPair)
          addPair(block, line.key, line.value, line.number, observer);
        else if (line.kind == LineKind::kEmpty && block.holdsPairs)
          completeBlock(block, *result, out, line.number, observer);
      });
  // The end of the section completes a pending block as an empty line
  // would.
  if (block.holdsPairs)
    completeBlock(block, *result, out, end.lastLine, observer);
  if (end.endedByHeader)
    notify(observer, &ReadObserver::sectionEnded, end.lastLine);
  if (status != nullptr) *status = end.read;
  return result;
}
