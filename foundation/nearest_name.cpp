/*
 * Measures how far apart two names are and picks suggestions for a misspelt one. editDistance
 * fills a table row by row; nearestName and nearestNames put its result through near, so both
 * accept by the same rule. A candidate equal to the word makes nearestName give up, while
 * nearestNames leaves it out and goes on. The pointers returned are the candidates' own, so they
 * last only as long as those texts.
 */
#include "foundation/nearest_name.h"

#include <algorithm>
#include <cstring>

#include "foundation/text_utils.h"

namespace {

// Near enough to be what was meant: at most 2 edits, and fewer than half
// the candidate's |length|.
bool near(std::size_t distance, std::size_t length) {
  // Doubling the distance avoids the rounding of length / 2: 2 edits pass for 5 letters, as 4 < 5,
  // but not for 4.
  return distance < 3 && 2 * distance < length;
}

bool sameLetter(char a, char b) {
  return foldCase(static_cast<unsigned char>(a)) ==
         foldCase(static_cast<unsigned char>(b));
}

}  // namespace

std::size_t editDistance(std::string_view a, std::string_view b) {
  // Three rows of the table suffice: a swap looks two rows back.
  const std::size_t width = b.size() + 1;
  std::vector<std::size_t> twoBack(width), previous(width), current(width);
  // Row 0: making the first j characters of |b| from nothing takes j insertions.
  for (std::size_t j = 0; j < width; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j < width; ++j) {
      const std::size_t cost = sameLetter(a[i - 1], b[j - 1]) ? 0 : 1;
      std::size_t best = std::min(
          {previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      // For "Gruop" and "Group" this holds at i = 4, j = 4: twoBack[2] is 0, as "Gr" equals "Gr",
      // so the swap costs 1 where two substitutions would cost 2.
      if (i > 1 && j > 1 && sameLetter(a[i - 1], b[j - 2]) &&
          sameLetter(a[i - 2], b[j - 1]))
        best = std::min(best, twoBack[j - 2] + 1);
      current[j] = best;
    }
    // Rotates the rows without copying: the newest ends up in previous, and current gets the
    // oldest, which the next pass overwrites in full.
    twoBack.swap(previous);
    previous.swap(current);
  }
  return previous[b.size()];
}

const char* nearestName(std::string_view word,
                        const std::vector<const char*>& candidates) {
  const char* nearest = nullptr;
  std::size_t nearestDistance = 3;
  for (const char* candidate : candidates) {
    const std::size_t length = std::strlen(candidate);
    const std::size_t distance = editDistance(word, candidate);
    // An exact match ends the search even when a near candidate was found before it.
    if (distance == 0) return nullptr;
    // The strict comparison keeps the earlier of two equally near candidates.
    if (distance < nearestDistance && near(distance, length)) {
      nearest = candidate;
      nearestDistance = distance;
    }
  }
  return nearest;
}

std::vector<const char*> nearestNames(
    std::string_view word, const std::vector<const char*>& candidates,
    std::size_t limit) {
  struct Near {
    std::size_t distance;
    const char* name;
  };
  std::vector<Near> found;
  for (const char* candidate : candidates) {
    const std::size_t length = std::strlen(candidate);
    // More than two letters longer or shorter is more than two edits; a
    // large catalogue is mostly passed over here.
    if (length > word.size() + 2 || word.size() > length + 2) continue;
    const std::size_t distance = editDistance(word, candidate);
    if (distance > 0 && near(distance, length))
      found.push_back({distance, candidate});
  }
  std::stable_sort(
      found.begin(), found.end(),
      [](const Near& a, const Near& b) { return a.distance < b.distance; });
  std::vector<const char*> names;
  for (std::size_t i = 0; i < found.size() && i < limit; ++i)
    names.push_back(found[i].name);
  return names;
}
