/*
 * Checks both halves of the answer to a name that cannot be launched: gathering the names of
 * rejected blocks while a catalogue is read, and wording the line about it. The first test sends a
 * temporary file through readModifications with the observer attached. The second reads no file:
 * it builds each catalogue in memory and passes the rejected names directly, so the wording is
 * tested apart from the reading.
 */
#include "launcher/launch_by_name.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/readers.h"
#include "config/test_temp_file.h"

namespace {

TEST(RejectedNames, GathersTheFirstNameOfEachRejectedBlock) {
  const TempFile file(
      "[Settings]\n"
      "Name: not a block\n"
      "[Modifications]\n"
      "Name: Good\nType: t\nGroup: g\n\n"
      "Name: No Group\nName: second name\nType: t\n\n"
      "Type: t\nGroup: no name\n\n"
      "Name: Good Too\nType: t\nGroup: g\n\n"
      "name:  No Type  \nGroup: g\n"
      "[Other]\n"
      "Name: after the section\n");
  std::vector<std::string> rejected;
  const ReadObserver observer = rejectedNamesObserver(&rejected);
  std::ostringstream errors;
  const OwnedList<Modification> catalogue =
      readModifications(file.path(), "Modifications", errors, &observer);
  EXPECT_EQ(catalogue->count(), 2);
  // Of the five blocks under Modifications two are kept. The rejected one without a Name adds no
  // entry, and "No Type" arrives without its outer spaces.
  EXPECT_EQ(rejected, (std::vector<std::string>{"No Group", "No Type"}));
}

TEST(NameNotFound, SaysWhatThereIsInstead) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::string> rejected;
    std::string asked;
    std::string line;
  } cases[] = {
      {"a rejected block, in any letter case",
       {"Night Shift"},
       {"Broken Bridge"},
       "broken BRIDGE",
       "ambershore: \"Broken Bridge\" is a block that the catalogue rejects "
       "(see the ERROR line above); ambershore-check says why"},
      {"one near name",
       {"Frozen Harbour", "Night Shift"},
       {"Broken Bridge"},
       "Nigth Shift",
       "ambershore: no modification is named \"Nigth Shift\"; did you mean "
       "\"Night Shift\"? ambershore --list shows every name"},
      {"at most three, the nearest first, each letter case once",
       {"Mod A", "Mod AB", "mod a", "Mod B", "Mod C", "Mod D", "Other"},
       {},
       "Mod",
       "ambershore: no modification is named \"Mod\"; did you mean "
       "\"Mod A\", \"Mod B\" or \"Mod C\"? ambershore --list shows every "
       "name"},
      {"two near names",
       {"Lantern Row", "Lantern Raw", "Night Shift"},
       {},
       "Lantern Rom",
       "ambershore: no modification is named \"Lantern Rom\"; did you mean "
       "\"Lantern Row\" or \"Lantern Raw\"? ambershore --list shows every "
       "name"},
      {"nothing near",
       {"Frozen Harbour", "Night Shift"},
       {},
       "Night",
       "ambershore: no modification is named \"Night\"; ambershore --list "
       "shows every name"},
      {"an empty catalogue has no list to point to",
       {},
       {"Broken Bridge"},
       "Night",
       "ambershore: no modification is named \"Night\""},
  };
  for (const Case& c : cases) {
    // Keeps ownership of the modifications, since the catalogue is handed only raw pointers to
    // them.
    std::vector<std::unique_ptr<Modification>> records;
    ModificationList catalogue;
    for (const std::string& name : c.names) {
      records.push_back(Modification::make(name.c_str(), "t", "", "g"));
      catalogue.append(records.back().get());
    }
    // nameNotFoundLine expects a name that nothing in the catalogue has, so each row proves that
    // first.
    EXPECT_EQ(findByName(catalogue, c.asked), nullptr) << c.what;
    // In the "Mod" row, Mod A to Mod D are all two characters longer than the name asked for;
    // catalogue order decides between them, and Mod D falls to the limit of three.
    EXPECT_EQ(nameNotFoundLine(c.asked, catalogue, c.rejected), c.line)
        << c.what;
  }
}

}  // namespace
