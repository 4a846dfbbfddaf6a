#include "platform/command_words.h"

#include <cstring>

#include "foundation/text_utils.h"

namespace {

// The one folding rule of the program, so that a file name and a key match
// alike.
unsigned char fold(char c) { return foldCase(static_cast<unsigned char>(c)); }

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> splitWords(const char* line) {
  std::vector<std::string> words;
  if (line == nullptr) return words;
  const char* p = line;
  while (*p != '\0') {
    while (isSeparator(*p)) ++p;
    const char* start = p;
    while (*p != '\0' && !isSeparator(*p)) ++p;
    if (p != start) words.emplace_back(start, p);
  }
  return words;
}

const char* skipWords(const char* line, std::size_t count) {
  if (line == nullptr) return nullptr;
  const char* p = line;
  while (isSeparator(*p)) ++p;
  for (std::size_t i = 0; i < count && *p != '\0'; ++i) {
    while (*p != '\0' && !isSeparator(*p)) ++p;
    while (isSeparator(*p)) ++p;
  }
  return p;
}

bool matchesWildcard(const char* pattern, const char* name) {
  // Greedy match that backtracks only to the latest '*': an earlier star can
  // never help once a later one is reached, so this stays linear in practice
  // and never explodes on patterns like "*a*a*a*b".
  const char* p = pattern;
  const char* n = name;
  const char* afterStar = nullptr;
  const char* starName = nullptr;
  while (*n != '\0') {
    if (*p == '*') {
      afterStar = ++p;
      starName = n;
    } else if (*p != '\0' && (*p == '?' || fold(*p) == fold(*n))) {
      ++p;
      ++n;
    } else if (afterStar != nullptr) {
      p = afterStar;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == '\0';
}

bool hasWildcard(const char* text) {
  return std::strpbrk(text, "*?") != nullptr;
}
