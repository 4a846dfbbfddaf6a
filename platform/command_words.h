// The pure text rules of the command interpreter: how a command line falls
// into words and how a word is matched against a file name.
#ifndef AMBERSHORE_PLATFORM_COMMAND_WORDS_H_
#define AMBERSHORE_PLATFORM_COMMAND_WORDS_H_

#include <cstddef>
#include <string>
#include <vector>

// Splits |line| into words at runs of spaces and tabs. No other character is
// special: quotes, backslashes, '$', '*', '>', '|', ';' and the like stay in
// the words as written. A null line gives no words.
std::vector<std::string> splitWords(const char* line);

// Where word number |count| (from 0) of |line| begins, as splitWords
// splits it: after the first |count| words and the blanks that follow them.
// The line's end when it has no more words; null for a null line.
const char* skipWords(const char* line, std::size_t count);

// True when the whole of |name| matches |pattern| with the letters A-Z
// folded to a-z (foldCase), every other byte standing for itself. '*'
// matches any run of characters, the empty one included, and '?' exactly one
// character; a leading '.' is not special, and a dot in the pattern matches
// only a dot. Nothing else is special, so a pattern holding '/' never
// matches a directory entry's name.
bool matchesWildcard(const char* pattern, const char* name);

// True when |text| holds '*' or '?'.
bool hasWildcard(const char* text);

#endif  // AMBERSHORE_PLATFORM_COMMAND_WORDS_H_
