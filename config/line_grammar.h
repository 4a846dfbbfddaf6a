// The three classifications of a configuration line. Each looks at one line
// alone and never changes it; minimum lengths count the line as read,
// before its blanks are trimmed. The readers ask the forms that take a
// range; the forms on a NUL-terminated line are built on them.
#ifndef AMBERSHORE_CONFIG_LINE_GRAMMAR_H_
#define AMBERSHORE_CONFIG_LINE_GRAMMAR_H_

#include <memory>

#include "foundation/modification.h"
#include "foundation/text_utils.h"

// True when |line| has at least 2 characters and its trimmed text begins
// with "//".
inline bool isCommentLine(TextRange line) {
  if (line.size() < 2) return false;
  const char* c = line.begin;
  while (c < line.end && isBlank(*c)) ++c;
  return line.end - c >= 2 && c[0] == '/' && c[1] == '/';
}
// The same for a NUL-terminated line; false for null.
bool isCommentLine(const char* line);

// For a line of at least 3 characters whose trimmed text begins with '[' and
// ends with ']': true, and |name| is the trimmed text between them, a
// range of |line|, possibly empty. Otherwise false, with |name| left alone.
bool cutSectionHeader(TextRange line, TextRange* name);

// A new owned copy of the name that cutSectionHeader finds in |line|, or
// null where it finds none or |line| is null.
OwnedText parseSectionHeader(const char* line);

// Whether cutSectionHeader finds a name in |line|; false for null.
bool isSectionHeader(const char* line);

// For a line of at least 3 characters that holds a ':': true, and |key| and
// |value| are the trimmed texts before and after its first colon, ranges of
// |line|, either possibly empty. Otherwise false, with both left alone.
inline bool cutKeyValue(TextRange line, TextRange* key, TextRange* value) {
  if (line.size() < 3) return false;
  // Blanks are no colons, so the line need not be trimmed first. A key is a
  // few bytes long, where memchr's set-up would cost more than the search.
  const char* colon = line.begin;
  while (colon < line.end && *colon != ':') ++colon;
  if (colon == line.end) return false;
  *key = trimmed({line.begin, colon});
  *value = trimmed({colon + 1, line.end});
  return true;
}

// A new KeyValue of what cutKeyValue finds in |line|, or null where it
// finds no pair or |line| is null.
std::unique_ptr<KeyValue> parseKeyValue(const char* line);

#endif  // AMBERSHORE_CONFIG_LINE_GRAMMAR_H_
