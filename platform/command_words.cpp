#include "platform/command_words.h"

#include <cstring>

namespace {

// ASCII folding only, so that the result never depends on a locale.
unsigned char fold(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + ('a' - 'A'))
                                : u;
}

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

bool equalsNoCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (fold(*a) != fold(*b)) return false;
  }
  return *a == *b;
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
