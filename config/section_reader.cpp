#include "config/section_reader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/read_observer.h"
#include "config/section_scan.h"
#include "foundation/text_utils.h"

namespace {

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
