#include "foundation/nearest_name.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(EditDistance, CountsInsertionsDeletionsSubstitutionsAndSwaps) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t distance;
  } cases[] = {
      {"", "", 0},          {"Group", "group", 0},  {"Gruop", "Group", 1},
      {"Grop", "Group", 1}, {"Groups", "Group", 1}, {"Grpup", "Group", 1},
      {"", "Con", 3},       {"Con", "", 3},         {"Nmae", "Name", 1},
      {"abc", "cba", 2},    {"Type", "Name", 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(editDistance(c.a, c.b), c.distance) << c.a << " " << c.b;
}

TEST(NearestName, SuggestsOnlyWhatIsClose) {
  const std::vector<const char*> keys = {"Name", "Type", "Con", "Group"};
  struct Case {
    const char* word;
    const char* nearest;  // null: no suggestion
  } cases[] = {
      {"Gruop", "Group"},
      {"GROPU", "Group"},
      {"Grp", "Group"},
      {"Nmae", "Name"},
      {"Tpye", "Type"},
      {"Cn", "Con"},
      {"Group", nullptr},  // known: nothing to suggest
      {"group", nullptr},  // known in any letter case
      {"Mod", nullptr},    // two edits from Con, too many for three letters
      {"Author", nullptr},
      {"", nullptr},
      // Two edits from Type, which has four letters: two is not fewer
      // than half of them.
      {"Ty", nullptr},
      {"Typ", "Type"},
  };
  for (const Case& c : cases) {
    const char* got = nearestName(c.word, keys);
    if (c.nearest == nullptr)
      EXPECT_EQ(got, nullptr) << c.word;
    else
      EXPECT_STREQ(got, c.nearest) << c.word;
  }
  EXPECT_STREQ(nearestName("ModDirectory", {"Mod Directory"}), "Mod Directory");
  EXPECT_EQ(nearestName("Ty", {"Type"}), nullptr);
  EXPECT_STREQ(nearestName("Modificatons", {"Settings", "Modifications"}),
               "Modifications");
}

TEST(NearestNames, GivesTheNearOnesNearestFirstUpToTheLimit) {
  const std::vector<const char*> names = {
      "Night Shift", "Nigh Shft",   "Night Shifts", "Frozen Harbour",
      "night shift", "Lantern Row", "Nigth Shift",  "Ab"};
  struct Case {
    const char* word;
    std::size_t limit;
    std::vector<std::string> nearest;
  } cases[] = {
      // One edit from two names; two from "Nigh Shft". The name itself,
      // in any letter case, is no suggestion.
      {"Night Shift", 3, {"Night Shifts", "Nigth Shift", "Nigh Shft"}},
      {"Night Shift", 2, {"Night Shifts", "Nigth Shift"}},
      {"Nihgt Shift", 3, {"Night Shift", "night shift", "Night Shifts"}},
      {"Lantern Rows", 3, {"Lantern Row"}},
      {"Frozen", 3, {}},
      // Three edits are too many, however long the name.
      {"Frozen Hxrbxxr", 3, {}},
      {"Night", 3, {}},
      // Two letters: no edit is fewer than half of them.
      {"Ax", 3, {}},
      {"", 3, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const char* name : nearestNames(c.word, names, c.limit))
      got.push_back(name);
    EXPECT_EQ(got, c.nearest) << c.word << " " << c.limit;
  }
}

}  // namespace
