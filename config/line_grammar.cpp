#include "config/line_grammar.h"

#include <cstddef>
#include <cstring>

namespace {

// The trimmed range of |line|, or an empty range when the line is null or
// shorter than |minimumLength|. The classifications look at trimmed ranges
// of the line and copy only what they hand out, which gives the same texts
// as trimming copies of the line would.
TextRange trimmedLine(const char* line, std::size_t minimumLength) {
  if (line == nullptr) return {nullptr, nullptr};
  std::size_t length = std::strlen(line);
  if (length < minimumLength) return {line, line};
  return trimmed({line, line + length});
}

}  // namespace

bool cutSectionHeader(const char* line, TextRange* name) {
  // An empty line, the most common line that is no pair, needs no length.
  if (line == nullptr || line[0] == '\0') return false;
  TextRange text = trimmedLine(line, 3);
  if (text.size() < 2 || text.begin[0] != '[' || text.end[-1] != ']')
    return false;
  *name = trimmed({text.begin + 1, text.end - 1});
  return true;
}

bool isSectionHeader(const char* line) {
  TextRange name;
  return cutSectionHeader(line, &name);
}

OwnedText parseSectionHeader(const char* line) {
  TextRange name;
  if (!cutSectionHeader(line, &name)) return nullptr;
  return copyText(name);
}

bool isHeaderOfSection(const char* line, const char* sectionName) {
  TextRange name;
  return cutSectionHeader(line, &name) && sameKey(name, sectionName);
}

bool cutKeyValue(const char* line, TextRange* key, TextRange* value) {
  if (line == nullptr) return false;
  // The first colon of the line is that of its trimmed text, blanks being
  // no colons, and trimming the key and the value trims the line's ends:
  // the line itself is not trimmed first.
  const std::size_t length = std::strlen(line);
  if (length < 3) return false;
  const char* colon = static_cast<const char*>(std::memchr(line, ':', length));
  if (colon == nullptr) return false;
  *key = trimmed({line, colon});
  *value = trimmed({colon + 1, line + length});
  return true;
}

std::unique_ptr<KeyValue> parseKeyValue(const char* line) {
  TextRange key;
  TextRange value;
  if (!cutKeyValue(line, &key, &value)) return nullptr;
  return std::make_unique<KeyValue>(key.begin, key.size(), value.begin,
                                    value.size());
}
