#include "config/section_reader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>

#include "config/line_grammar.h"
#include "config/line_reader.h"
#include "foundation/text_utils.h"

namespace {

// The duplicate rule asks whether a key was taken already. A set of the
// keys taken answers in one look-up, where a scan of the result would make
// a long section quadratic. Two keys are equal under compareNoCase exactly
// when their folded bytes are equal, so the hash folds each byte and the
// equality is compareNoCase itself. The set borrows the keys from the pairs
// in the result, which outlive it and never change.
struct FoldedHash {
  std::size_t operator()(const char* key) const {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (; *key != '\0'; ++key) {
      hash ^= foldCase(static_cast<unsigned char>(*key));
      hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
  }
};

struct EqualNoCase {
  bool operator()(const char* a, const char* b) const {
    return compareNoCase(a, b) == 0;
  }
};

using KeySet = std::unordered_set<const char*, FoldedHash, EqualNoCase>;

}  // namespace

OwnedList<KeyValue> readSection(const char* path, const char* sectionName,
                                bool allowDuplicates) {
  OwnedList<KeyValue> result = makeOwnedList<KeyValue>(10);
  if (path == nullptr || path[0] == '\0') return result;
  const bool wholeFile = sectionName == nullptr || sectionName[0] == '\0';
  bool inSection = wholeFile;
  KeySet keysTaken;

  LineReader reader(path);
  char input[kLineBufferSize];
  while (reader.readLine(input)) {
    if (isCommentLine(input)) continue;
    if (!inSection) {
      // Before the section only its header matters; a pair made here would
      // be released unused.
      OwnedText name = parseSectionHeader(input);
      if (name != nullptr && compareNoCase(name.get(), sectionName) == 0)
        inSection = true;
      continue;
    }
    std::unique_ptr<KeyValue> pair = parseKeyValue(input);
    if (pair != nullptr) {
      if (allowDuplicates || keysTaken.insert(pair->key()).second)
        result->append(pair.release());
      continue;
    }
    // Any further header ends the section, the wanted name again included.
    if (!wholeFile && parseSectionHeader(input) != nullptr) break;
  }
  return result;
}

const char* findValue(const char* key, const KeyValueList* list) {
  if (key == nullptr || key[0] == '\0' || list == nullptr) return nullptr;
  for (int32_t i = 0; i < list->count(); ++i) {
    const KeyValue* pair = list->at(i);
    if (compareNoCase(pair->key(), key) == 0) return pair->value();
  }
  return nullptr;
}
