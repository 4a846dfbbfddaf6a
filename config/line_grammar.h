// The three classifications of a configuration line. Each looks at one line
// alone, never changes it, and keeps no state between calls. Minimum lengths
// count the line as read, before its blanks are trimmed.
#ifndef AMBERSHORE_CONFIG_LINE_GRAMMAR_H_
#define AMBERSHORE_CONFIG_LINE_GRAMMAR_H_

#include <memory>

#include "foundation/key_value.h"
#include "foundation/text_utils.h"

// True when |line| has at least 2 characters and its trimmed text begins
// with "//"; false for null.
bool isCommentLine(const char* line);

// For a line of at least 3 characters whose trimmed text begins with '[' and
// ends with ']': the trimmed text between them, possibly empty. Otherwise,
// and for null, null.
OwnedText parseSectionHeader(const char* line);

// For a line of at least 3 characters that holds a ':': the pair of the
// trimmed texts before and after its first colon, either possibly empty.
// Otherwise, and for null, null.
std::unique_ptr<KeyValue> parseKeyValue(const char* line);

#endif  // AMBERSHORE_CONFIG_LINE_GRAMMAR_H_
