/*
 * Checks strayAsideEntries() and whyNotAside() on listings built in memory, without touching a
 * folder on disk. The first test passes one entry at a time, so that a failure points to its name;
 * the second mixes exact names and variants in one listing to check the filtering and the order.
 */
#include "platform/aside_names.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(StrayAsideEntries, OnlyTheExactNameAsARegularFileIsTheLaunchsOwn) {
  struct Case {
    FolderEntry entry;
    int demo;  // -1: not a stray
    const char* why;
  } cases[] = {
      {{"DEMO1.TEMP_DMO", EntryKind::kFile}, -1, ""},
      {{"DEMO3.TEMP_DMO", EntryKind::kFile}, -1, ""},
      {{"demo1.temp_dmo", EntryKind::kFile},
       0,
       "a launch names it DEMO1.TEMP_DMO"},
      {{"Demo2.Temp_Dmo", EntryKind::kFile},
       1,
       "a launch names it DEMO2.TEMP_DMO"},
      {{"DEMO1.TEMP_DMO", EntryKind::kFolder}, 0, "it is a folder"},
      {{"demo3.TEMP_DMO", EntryKind::kFolder}, 2, "it is a folder"},
      {{"DEMO2.TEMP_DMO", EntryKind::kLink}, 1, "it is a symbolic link"},
      {{"DEMO3.TEMP_DMO", EntryKind::kOther}, 2, "it is not a regular file"},
      // Names that do not answer to an aside name are no business of it.
      {{"DEMO1.DMO", EntryKind::kFolder}, -1, ""},
      {{"DEMO1.TEMP_DMO_old", EntryKind::kFile}, -1, ""},
      {{"DEMO4.TEMP_DMO", EntryKind::kFile}, -1, ""},
      {{"DEMO1.TEMP_DM", EntryKind::kLink}, -1, ""},
  };
  for (const Case& c : cases) {
    const std::vector<StrayAsideEntry> strays = strayAsideEntries({c.entry});
    if (c.demo < 0) {
      EXPECT_TRUE(strays.empty()) << c.entry.name;
      continue;
    }
    // An assertion that ends the test, since strays[0] below must not be read from an empty
    // vector.
    ASSERT_EQ(strays.size(), 1u) << c.entry.name;
    EXPECT_EQ(strays[0].entry.name, c.entry.name);
    EXPECT_EQ(strays[0].demo, c.demo) << c.entry.name;
    EXPECT_EQ(whyNotAside(strays[0]), c.why) << c.entry.name;
  }
}

TEST(StrayAsideEntries, VariantsBesideTheExactFileAreStraysAndTheFileIsNot) {
  // In the order of the demo files and their names, whatever the listing's.
  const std::vector<StrayAsideEntry> strays = strayAsideEntries({
      {"demo2.TEMP_DMO", EntryKind::kFile},
      {"demo1.temp_dmo", EntryKind::kFile},
      {"DEMO1.TEMP_DMO", EntryKind::kFile},
      {"DEMO2.TEMP_DMO", EntryKind::kFile},
      {"DEMO2.temp_dmo", EntryKind::kFolder},
  });
  // Five entries less the two regular files spelt exactly leave three.
  ASSERT_EQ(strays.size(), 3u);
  EXPECT_EQ(strays[0].entry.name, "demo1.temp_dmo");
  EXPECT_EQ(strays[0].demo, 0);
  // Both belong to demo 1, so the names decide: 'D' (0x44) sorts before 'd' (0x64), which puts
  // DEMO2.temp_dmo first although it was listed last.
  EXPECT_EQ(strays[1].entry.name, "DEMO2.temp_dmo");
  EXPECT_EQ(strays[1].demo, 1);
  EXPECT_EQ(strays[2].entry.name, "demo2.TEMP_DMO");
}

}  // namespace
