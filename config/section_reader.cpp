#include "config/section_reader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/read_observer.h"
#include "config/section_scan.h"
#include "foundation/text_utils.h"

namespace {

// The keys of the pairs taken so far, for the duplicate rule. A scan of the
// result would make a long section quadratic, and a node-based set costs an
// allocation and a scattered visit per key; this table holds, for each key
// taken, its hash and the position of its pair in the result, in one array
// of slots, which a look-up probes from the slot of the hash on. Keys are
// looked up as ranges of the line, so a duplicate is never copied. (On
// 200,000 distinct keys, std::unordered_set of folded keys or of views with
// a folding hash made readSection 2 to 2.7 times as slow as this table.)
class TakenKeys {
 public:
  explicit TakenKeys(const KeyValueList& taken) : taken_(taken), slots_(16) {}

  // True when no pair of the same key as |key| (under sameKey) was
  // taken; the key is then recorded as that of the pair at |position| of
  // the result, which the caller appends there next.
  bool takeNew(TextRange key, int32_t position) {
    const uint32_t hash = keyHash(key);
    std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    for (; slots_[i].position >= 0; i = (i + 1) & mask) {
      if (slots_[i].hash == hash &&
          sameKey(key, taken_.at(slots_[i].position)->key()))
        return false;
    }
    slots_[i] = {hash, position};
    // At most half full, so that probes stay short.
    if (++used_ * 2 > slots_.size()) grow();
    return true;
  }

 private:
  struct Slot {
    uint32_t hash = 0;
    int32_t position = -1;  // -1: empty
  };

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

  const KeyValueList& taken_;
  std::vector<Slot> slots_;  // a power of two of them
  std::size_t used_ = 0;
};

}  // namespace

OwnedList<KeyValue> readSection(const char* path, const char* sectionName,
                                bool allowDuplicates,
                                const ReadObserver* observer) {
  OwnedList<KeyValue> result = makeOwnedList<KeyValue>(10);
  if (path == nullptr || path[0] == '\0') return result;
  const bool wholeFile = sectionName == nullptr || sectionName[0] == '\0';
  KeyValueList& pairs = *result;
  TakenKeys keysTaken(pairs);
  const ReadReport report(observer);
  const ScanEnd end = scanSection(
      path, sectionName, wholeFile, report,
      [allowDuplicates, &keysTaken, &pairs](const TextRange& key,
                                            const TextRange& value, int32_t) {
        if (allowDuplicates || keysTaken.takeNew(key, pairs.count()))
          pairs.append(
              new KeyValue(key.begin, key.size(), value.begin, value.size()));
      },
      [](const char*, int32_t) {});
  if (end.endedByHeader) report.sectionEnded(end.lastLine);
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
