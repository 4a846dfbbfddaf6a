#include "platform/player_text.h"

#include <gtest/gtest.h>

namespace {

struct NamePair {
  const char* name;
  const char* typed;
  bool same;
};

// Names of a UTF-8 catalogue against what a player types.
const NamePair kNames[] = {
    {"Night Shift", "NIGHT shift", true},
    {"Caf\xC3\xA9 Nuit", "caf\xC3\xA9 nuit", true},
    {"Caf\xC3\xA9 Nuit", "CAF\xC3\x89 NUIT", true},
    {"\xC3\x8Ele Noire", "\xC3\xAEle noire", true},
    // Greek capital sigma against the small sigma.
    {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x83",
     true},
#ifndef _WIN32
    // And against the final sigma, which folds to the same letter (Windows
    // compares by its own upper-case table, which may keep it apart).
    {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82",
     true},
    // Bytes that are no UTF-8 fold only in A-Z.
    {"Caf\xE9", "CAF\xE9", true},
    {"Caf\xE9", "CAF\xC9", false},
#endif
    {"Caf\xC3\xA9 Nuit", "Cafe Nuit", false},
    {"Caf\xC3\xA9 Nuit", "Caf\xC3\xA9 Nuit ", false},
    {"Caf\xC3\xA9", "Caf\xC3\xA9s", false},
    // Only one letter for one: no fold that changes the length.
    {"Stra\xC3\x9F"
     "e",
     "STRASSE", false},
    {"", "", true},
};

TEST(SameNameIgnoringCaseTest, FoldsLettersBeyondAsciiInUtf8) {
  for (const NamePair& pair : kNames)
    EXPECT_EQ(sameNameIgnoringCase(pair.name, pair.typed), pair.same)
        << pair.name << " / " << pair.typed;
}

}  // namespace
