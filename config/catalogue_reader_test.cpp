/*
 * Checks the catalogue reader from outside: which paths give no modifications, and which first
 * lines open the section asked for. Each round hands in a fresh string stream for the error lines
 * and expects it to stay empty, whether or not a modification comes out. No observer or status is
 * passed.
 */
#include "config/catalogue_reader.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "config/test_temp_file.h"

namespace {

TEST(ReadModifications, NoFileGivesAnEmptyListAndNoOutput) {
  const std::string missing = ::testing::TempDir() + "no such folder/a.ini";
  for (const char* path :
       {static_cast<const char*>(nullptr), "", missing.c_str()}) {
    std::ostringstream out;
    OwnedList<Modification> mods =
        readModifications(path, "Modifications", out);
    ASSERT_NE(mods, nullptr);
    EXPECT_EQ(mods->count(), 0);
    EXPECT_EQ(out.str(), "");
  }
}

// The header that begins the section: the name between the brackets,
// trimmed, compared without regard to case.
TEST(ReadModifications, FindsItsSectionByNameWithoutCaseAfterTrimming) {
  // In the "\r " case the blank after the CR keeps it out of the line break, and trimming stops at
  // the CR, so the text does not end with ']'.
  struct Case {
    const char* line;
    const char* section;
    bool match;
  } cases[] = {
      {"[Settings]", "Settings", true},
      {" [ SETTINGS\t] ", "settings", true},
      {"[Settings]", "Setting", false},
      {"[Setting]", "Settings", false},
      {"[Mod  List]", "Mod List", false},
      {"[ ]", "", true},
      {"[ ]", nullptr, false},
      {"[]", "", false},
      {"Settings", "Settings", false},
      {"//[Settings]", "Settings", false},
      {"[Settings]\r ", "Settings", false},
      {"[[Settings]]", "Settings", false},
      {"[a:b]", "A:B", true},
  };
  for (const Case& c : cases) {
    // The block has the three keys it needs, so the count depends on the header alone.
    TempFile file(std::string(c.line) + "\nName: n\nType: t\nGroup: g\n");
    std::ostringstream out;
    EXPECT_EQ(readModifications(file.path(), c.section, out)->count(),
              c.match ? 1 : 0)
        << "line: [" << c.line << "] name: ["
        << (c.section != nullptr ? c.section : "(null)") << "]";
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
