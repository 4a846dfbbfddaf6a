// The records that the readers make of the configuration file: one
// key-value line, and one entry of the catalogue of modifications, each a
// single allocation with the copies of its texts; and the two command lines
// that a launch of a modification runs.
#ifndef AMBERSHORE_FOUNDATION_MODIFICATION_H_
#define AMBERSHORE_FOUNDATION_MODIFICATION_H_

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <ostream>

#include "foundation/text_utils.h"

// One allocation for a record of |recordSize| bytes and, behind it, copies
// of |texts|, each with its NUL; |offsets| gets where each copy begins
// behind the record. The record is made in it by placement new and released
// by std::free. Aborts when memory runs out or the texts pass 4 GiB.
template <std::size_t kCount>
void* storageWithTexts(std::size_t recordSize, const TextRange (&texts)[kCount],
                       uint32_t (&offsets)[kCount]) {
  // Offsets of 32 bits keep a record small.
  std::size_t total = 0;
  for (std::size_t i = 0; i < kCount; ++i) {
    offsets[i] = static_cast<uint32_t>(total);
    total += texts[i].size() + 1;
  }
  // Every offset is below the total, so none was cut short if it fits.
  if (total > UINT32_MAX) std::abort();
  char* storage = static_cast<char*>(std::malloc(recordSize + total));
  if (storage == nullptr) std::abort();
  for (std::size_t i = 0; i < kCount; ++i) {
    char* out = storage + recordSize + offsets[i];
    if (texts[i].size() > 0) std::memcpy(out, texts[i].begin, texts[i].size());
    out[texts[i].size()] = '\0';
  }
  return storage;
}

// One key-value line of the configuration file: one allocation with copies
// of its two texts, so made only by make(), on the free store.
class KeyValue {
 public:
  // Copies both texts; a null text, or a range from rangeOf(nullptr), gives
  // the empty text.
  static std::unique_ptr<KeyValue> make(TextRange key, TextRange value);
  static std::unique_ptr<KeyValue> make(const char* key, const char* value) {
    return make(rangeOf(key), rangeOf(value));
  }

  KeyValue(const KeyValue&) = delete;
  KeyValue& operator=(const KeyValue&) = delete;

  // Borrowed: valid while the record lives.
  const char* key() const { return texts(); }
  const char* value() const { return texts() + valueOffset_; }

  // Equal exactly when the keys are the same under sameKey; values take
  // no part.
  bool operator==(const KeyValue& other) const;

  static void operator delete(void* record) { std::free(record); }

 private:
  explicit KeyValue(uint32_t valueOffset) : valueOffset_(valueOffset) {}
  const char* texts() const { return reinterpret_cast<const char*>(this + 1); }

  uint32_t valueOffset_;  // behind the record; the key comes first
};

// One entry of the catalogue of modifications: one allocation with copies
// of its four texts, so made only by make(), on the free store.
class Modification {
 public:
  // Copies all four texts; a range from rangeOf(nullptr) gives the empty
  // text.
  static std::unique_ptr<Modification> make(TextRange name, TextRange type,
                                            TextRange con, TextRange group);
  // The same for NUL-terminated texts; none may be null.
  static std::unique_ptr<Modification> make(const char* name, const char* type,
                                            const char* con,
                                            const char* group) {
    return make(rangeOf(name), rangeOf(type), rangeOf(con), rangeOf(group));
  }

  Modification(const Modification&) = delete;
  Modification& operator=(const Modification&) = delete;

  // Borrowed: valid while the record lives.
  const char* name() const { return texts(); }
  const char* type() const { return texts() + offsets_[0]; }
  const char* con() const { return texts() + offsets_[1]; }
  const char* group() const { return texts() + offsets_[2]; }

  // Writes the name and nothing else.
  std::ostream& print(std::ostream& out) const;

  static void operator delete(void* record) { std::free(record); }

 private:
  explicit Modification(const uint32_t (&offsets)[4])
      : offsets_{offsets[1], offsets[2], offsets[3]} {}
  const char* texts() const { return reinterpret_cast<const char*>(this + 1); }

  // Of the type, con and group behind the record; the name comes first.
  uint32_t offsets_[3];
};

inline std::ostream& operator<<(std::ostream& out, const Modification& mod) {
  return mod.print(out);
}

// The two command lines that a launch of a modification runs, and that the
// checker shows: the archive tool's and the game's.
struct CommandLines {
  char game[kCommandBufferSize];        // the game and its arguments
  char extraction[kCommandBufferSize];  // the archive tool and its arguments
};

// Builds both command lines for |mod|: the game with /g and the folder
// text and group, and /x with the folder text and con where there is a con;
// the archive tool with the folder text and group and the demo pattern.
// |modDirectory| is put in front of each name as it is; null counts as the
// empty text. Each line is cut at 1023 characters.
void buildCommandLines(const Modification& mod, const char* modDirectory,
                       CommandLines* lines);

#endif  // AMBERSHORE_FOUNDATION_MODIFICATION_H_
