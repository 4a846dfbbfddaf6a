// Suggestions for misspelt keys and section names.
#ifndef AMBERSHORE_CHECKER_NEAREST_NAME_H_
#define AMBERSHORE_CHECKER_NEAREST_NAME_H_

#include <cstddef>
#include <string>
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

// The end of a finding about a key that nothing reads: the nearest of
// |known| as a question, or what else the author probably meant.
std::string unknownKeyHint(const std::string& key,
                           const std::vector<const char*>& known);

#endif  // AMBERSHORE_CHECKER_NEAREST_NAME_H_
