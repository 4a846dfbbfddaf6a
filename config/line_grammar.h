// The three classifications of a configuration line. Each looks at one line
// alone, never changes it, and keeps no state between calls. Minimum lengths
// count the line as read, before its blanks are trimmed.
#ifndef AMBERSHORE_CONFIG_LINE_GRAMMAR_H_
#define AMBERSHORE_CONFIG_LINE_GRAMMAR_H_

#include <cstddef>
#include <memory>

#include "foundation/key_value.h"
#include "foundation/text_utils.h"

// True when |line| has at least 2 characters and its trimmed text begins
// with "//"; false for null. Every line is asked this first, so the answer
// comes from its shape without measuring the line: two characters at
// least, then "//" after the leading blanks, which is where trimmed() would
// begin the line's text. Trailing blanks cannot matter. Inline, since the
// readers ask it of every line.
inline bool isCommentLine(const char* line) {
  if (line == nullptr || line[0] == '\0' || line[1] == '\0') return false;
  while (isBlank(*line)) ++line;
  return line[0] == '/' && line[1] == '/';
}

// For a line of at least 3 characters whose trimmed text begins with '[' and
// ends with ']': the trimmed text between them, possibly empty. Otherwise,
// and for null, null.
OwnedText parseSectionHeader(const char* line);

// The name that parseSectionHeader would copy, as a range of |line| itself;
// false, with |name| left alone, where parseSectionHeader gives null.
bool cutSectionHeader(const char* line, TextRange* name);

// Whether parseSectionHeader would give a name, without copying it.
bool isSectionHeader(const char* line);

// For a line of at least 3 characters that holds a ':': the pair of the
// trimmed texts before and after its first colon, either possibly empty.
// Otherwise, and for null, null.
std::unique_ptr<KeyValue> parseKeyValue(const char* line);

// Whether |line| is a section header whose name is |sectionName| under
// sameKey: how a reader finds the section it wants. Copies nothing.
bool isHeaderOfSection(const char* line, const char* sectionName);

// The key and the value that parseKeyValue would copy, as ranges of |line|
// itself, for a reader that keeps only some of them; false, with both
// ranges left alone, where parseKeyValue gives null.
bool cutKeyValue(const char* line, TextRange* key, TextRange* value);

#endif  // AMBERSHORE_CONFIG_LINE_GRAMMAR_H_
