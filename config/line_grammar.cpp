/*
 * Cuts the name out of a section header, and builds the copying and yes/no forms for
 * NUL-terminated lines on the range forms.
 */
#include "config/line_grammar.h"

// The forms on a NUL-terminated line: rangeOf(nullptr) is the empty range,
// which no classification accepts.

bool isCommentLine(const char* line) { return isCommentLine(rangeOf(line)); }

bool cutSectionHeader(TextRange line, TextRange* name) {
  if (line.size() < 3) return false;
  const TextRange text = trimmed(line);
  // The size test must come first: "  [" passes the minimum length but trims to one character,
  // which cannot be both brackets.
  if (text.size() < 2 || text.begin[0] != '[' || text.end[-1] != ']')
    return false;
  *name = trimmed({text.begin + 1, text.end - 1});
  return true;
}

OwnedText parseSectionHeader(const char* line) {
  TextRange name;
  return cutSectionHeader(rangeOf(line), &name) ? copyText(name) : nullptr;
}

bool isSectionHeader(const char* line) {
  TextRange name;
  return cutSectionHeader(rangeOf(line), &name);
}

std::unique_ptr<KeyValue> parseKeyValue(const char* line) {
  TextRange key;
  TextRange value;
  if (!cutKeyValue(rangeOf(line), &key, &value)) return nullptr;
  return KeyValue::make(key, value);
}
