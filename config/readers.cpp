#include "config/readers.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "config/line_grammar.h"
#include "config/line_reader.h"
#include "config/read_observer.h"
#include "foundation/game_folder.h"
#include "foundation/text_utils.h"

namespace {

// How both readers walk a file to the section they want and through it, so
// that the rules of where a section begins and ends, and of what a line
// is, are written once. Where a scan stopped:
struct ScanEnd {
  int32_t lastLine;    // the last line read, counted from 1; 0 for none
  bool endedByHeader;  // that line was the header that ended the section
  ReadStatus read;     // whether the file was opened and read without error
};

// What a scan reads: the section that a header names, or the whole file.
enum class ScanScope { kSection, kWholeFile };

// Reads the file at |path| line by line and tells |observer| of each line
// and of what it is. Before the section only its header matters: the first
// header named |sectionName| (under sameKey) begins the section. With
// ScanScope::kWholeFile the section is the whole file, and a header just
// another line; otherwise any further header ends the scan. In the section
// every line but a comment goes to take(event). The reader reports the
// section's end itself, since the catalogue has a block to complete first. A
// template, so that a reader's step is inlined.
template <typename Take>
ScanEnd scanSection(const char* path, const char* sectionName, ScanScope scope,
                    const ReadObserver* observer, Take&& take) {
  LineReader reader(path);
  Line line;
  LineEvent event{};
  // Reads the next line into |event|, with no kind and no texts cut yet.
  auto next = [&]() {
    if (!reader.readLine(&line)) return false;
    ++event.number;
    event.text = line.text.begin;
    event.cut = line.cut;
    event.key = event.value = event.name = {nullptr, nullptr};
    return true;
  };
  if (scope == ScanScope::kSection) {
    // A null name is that of no section.
    const TextRange wanted = rangeOf(sectionName);
    bool found = false;
    while (!found && next()) {
      if (isCommentLine(line.text)) {
        event.kind = LineKind::kComment;
      } else if (cutSectionHeader(line.text, &event.name)) {
        event.kind = LineKind::kHeader;
        found = sectionName != nullptr && sameKey(event.name, wanted);
      } else {
        event.kind = LineKind::kIgnored;
      }
      notify(observer, &ReadObserver::line, event);
    }
    if (!found) return {event.number, false, reader.status()};
    notify(observer, &ReadObserver::sectionBegun, event.number);
  }
  while (next()) {
    // In a section a comment comes first, then a pair, then a header.
    if (isCommentLine(line.text))
      event.kind = LineKind::kComment;
    else if (cutKeyValue(line.text, &event.key, &event.value))
      event.kind = LineKind::kPair;
    else if (cutSectionHeader(line.text, &event.name))
      event.kind = LineKind::kHeader;
    else
      event.kind =
          line.text.size() == 0 ? LineKind::kEmpty : LineKind::kIgnored;
    notify(observer, &ReadObserver::line, event);
    if (event.kind == LineKind::kComment) continue;
    if (event.kind == LineKind::kHeader && scope == ScanScope::kSection)
      return {event.number, true, reader.status()};
    take(static_cast<const LineEvent&>(event));
  }
  return {event.number, false, reader.status()};
}

// The keys of the pairs taken so far, for the duplicate rule: for each, its
// hash and its pair's position in the result, in one open-addressing array
// (a scan of the result would be quadratic, a node-based set costs an
// allocation per key). A probe in a large table mostly waits for memory, so
// pairs wait in a short queue whose keys are then looked up one straight
// after the other, their waits overlapping.
class TakenKeys {
 public:
  explicit TakenKeys(KeyValueList& result) : result_(result), slots_(16) {}

  // Offers the pair of |key| and |value|, which the result gets unless a
  // pair of the same key (under sameKey) came before it; decided when the
  // queue is full, or by decide().
  void offer(TextRange key, TextRange value) {
    Waiting& waiting = queue_[waitingCount_];
    waiting.hash = keyHash(key);
    waiting.pair = KeyValue::make(key, value);
    if (++waitingCount_ == kQueueSize) decide();
  }

  // Appends the waiting pairs whose keys are new, in the order offered,
  // and releases the others.
  void decide() {
    for (std::size_t w = 0; w < waitingCount_; ++w) {
      Waiting& waiting = queue_[w];
      if (takeNew(waiting.hash, waiting.pair->key()))
        result_.append(waiting.pair.release());
      else
        waiting.pair.reset();
    }
    waitingCount_ = 0;
  }

 private:
  struct Slot {
    uint32_t hash = 0;
    int32_t position = -1;  // -1: empty
  };
  struct Waiting {
    uint32_t hash = 0;
    std::unique_ptr<KeyValue> pair;
  };
  static constexpr std::size_t kQueueSize = 16;

  // True when no pair of the same key as |key| was taken; the key is then
  // recorded as that of the pair that the result gets next.
  bool takeNew(uint32_t hash, const char* key) {
    std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    for (; slots_[i].position >= 0; i = (i + 1) & mask) {
      if (slots_[i].hash == hash &&
          sameKey(result_.at(slots_[i].position)->key(), key))
        return false;
    }
    slots_[i] = {hash, result_.count()};
    // At most half full, so that probes stay short.
    if (++used_ * 2 > slots_.size()) grow();
    return true;
  }

  void grow() {
    std::vector<Slot> larger(slots_.size() * 2);
    std::size_t mask = larger.size() - 1;
    for (const Slot& slot : slots_) {
      if (slot.position < 0) continue;
      std::size_t i = slot.hash & mask;
      while (larger[i].position >= 0) i = (i + 1) & mask;
      larger[i] = slot;
    }
    slots_.swap(larger);
  }

  KeyValueList& result_;
  std::vector<Slot> slots_;  // a power of two of them
  std::size_t used_ = 0;
  Waiting queue_[kQueueSize];
  std::size_t waitingCount_ = 0;
};

}  // namespace

OwnedList<KeyValue> readSection(const char* path, const char* sectionName,
                                AllowDuplicates allowDuplicates,
                                const ReadObserver* observer,
                                ReadStatus* status) {
  OwnedList<KeyValue> result = makeOwnedList<KeyValue>(10);
  const ScanScope scope = sectionName == nullptr || sectionName[0] == '\0'
                              ? ScanScope::kWholeFile
                              : ScanScope::kSection;
  KeyValueList& pairs = *result;
  TakenKeys keysTaken(pairs);
  const ScanEnd end = scanSection(
      path, sectionName, scope, observer,
      [allowDuplicates, &keysTaken, &pairs](const LineEvent& line) {
        if (line.kind != LineKind::kPair) return;
        if (allowDuplicates == AllowDuplicates::kYes)
          pairs.append(KeyValue::make(line.key, line.value).release());
        else
          keysTaken.offer(line.key, line.value);
      });
  keysTaken.decide();
  if (end.endedByHeader)
    notify(observer, &ReadObserver::sectionEnded, end.lastLine);
  if (status != nullptr) *status = end.read;
  return result;
}

const char* findValue(const char* key, const KeyValueList* list) {
  if (key == nullptr || key[0] == '\0' || list == nullptr) return nullptr;
  for (int32_t i = 0; i < list->count(); ++i) {
    const KeyValue* pair = list->at(i);
    if (sameKey(pair->key(), key)) return pair->value();
  }
  return nullptr;
}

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
