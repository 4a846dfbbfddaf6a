#include "config/line_grammar.h"

#include <cstring>

bool isCommentLine(const char* line) {
  return line != nullptr && isCommentLine(rangeOf(line));
}

bool cutSectionHeader(TextRange line, TextRange* name) {
  if (line.size() < 3) return false;
  const TextRange text = trimmed(line);
  if (text.size() < 2 || text.begin[0] != '[' || text.end[-1] != ']')
    return false;
  *name = trimmed({text.begin + 1, text.end - 1});
  return true;
}

OwnedText parseSectionHeader(const char* line) {
  TextRange name;
  if (line == nullptr || !cutSectionHeader(rangeOf(line), &name))
    return nullptr;
  return copyText(name);
}

bool isSectionHeader(const char* line) {
  TextRange name;
  return line != nullptr && cutSectionHeader(rangeOf(line), &name);
}

bool cutKeyValue(TextRange line, TextRange* key, TextRange* value) {
  // The first colon of the line is that of its trimmed text, blanks being
  // no colons, and trimming the key and the value trims the line's ends:
  // the line itself is not trimmed first.
  if (line.size() < 3) return false;
  const char* colon =
      static_cast<const char*>(std::memchr(line.begin, ':', line.size()));
  if (colon == nullptr) return false;
  *key = trimmed({line.begin, colon});
  *value = trimmed({colon + 1, line.end});
  return true;
}

std::unique_ptr<KeyValue> parseKeyValue(const char* line) {
  TextRange key;
  TextRange value;
  if (line == nullptr || !cutKeyValue(rangeOf(line), &key, &value))
    return nullptr;
  return KeyValue::make(key, value);
}
