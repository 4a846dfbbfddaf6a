// Suggestions for misspelt names: keys, sections, modifications. One rule
// of nearness, so that the checker and the launcher suggest alike.
#ifndef AMBERSHORE_FOUNDATION_NEAREST_NAME_H_
#define AMBERSHORE_FOUNDATION_NEAREST_NAME_H_

#include <cstddef>
#include <string_view>
#include <vector>

// The number of single-character insertions, deletions, substitutions and
// swaps of two neighbours that turn |a| into |b|, letters compared as the
// readers compare keys (A-Z folded to a-z).
std::size_t editDistance(std::string_view a, std::string_view b);

// The candidate nearest to |word|, when it is near enough to be what was
// meant: at most 2 edits, and fewer than half the candidate's length, so
// that a short key is not suggested for an unrelated one. Null when none is,
// or when |word| equals a candidate.
const char* nearestName(std::string_view word,
                        const std::vector<const char*>& candidates);

// At most |limit| of |candidates| that are near enough to |word| by the
// rule of nearestName, nearest first, and in their order among equals.
// None equals |word|.
std::vector<const char*> nearestNames(
    std::string_view word, const std::vector<const char*>& candidates,
    std::size_t limit);

#endif  // AMBERSHORE_FOUNDATION_NEAREST_NAME_H_
