/*
 * Runs small catalogue texts through checkCatalogue and compares the findings, line numbers,
 * columns and kept modifications with values counted by hand. In all tests but the missing-file
 * one, checkText writes the text to a temporary file, checks it and removes it. Where only wording
 * and place matter, lines() flattens the findings into strings. The expected numbers count from 1
 * at the first line of the literal, so adding a line to a text shifts the numbers below it.
 */
#include "checker/catalogue_check.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Writes |text| to a file of its own and checks it.
CatalogueCheck checkText(const std::string& text) {
  // The running test's name keeps tests apart in the shared temporary folder; a test that calls
  // this in a loop reuses one path, one call after another.
  const fs::path path =
      fs::temp_directory_path() /
      (std::string("ambershore-check-") +
       ::testing::UnitTest::GetInstance()->current_test_info()->name() +
       ".ini");
  {
    // Binary mode keeps "\n" and bytes such as \xC3 as the test wrote them, also on Windows. The
    // inner block closes the stream, so the text is on disk before the check opens the file.
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  // The default scope applies, so the target system is that of the machine running the tests.
  CatalogueCheck check = checkCatalogue(path.string());
  fs::remove(path);
  return check;
}

// Gives "line text" strings in the order of inOrder(). Severity, column and rule are left out, so
// a test that cares about those reads the findings itself.
std::vector<std::string> lines(const CatalogueCheck& check) {
  std::vector<std::string> shown;
  for (const Finding& f : check.findings.inOrder())
    shown.push_back(std::to_string(f.line) + " " + f.text);
  return shown;
}

TEST(CheckCatalogue, KeepsTheLauncherCatalogueWithTheLinesOfItsPairs) {
  CatalogueCheck check = checkText(
      "[Settings]\n"
      "Mod Directory: MODS/\n"
      "[Modifications]\n"
      "Type: t\n"
      "Name: A\n"
      "Group: A.ARC\n"
      "Con: A.SCR\n"
      "\n"
      "Name: B\n"
      "Type: t\n"
      "Group: B.ARC\n");
  EXPECT_TRUE(check.opened);
  // B has no Con and its block ends with the file instead of an empty line; neither draws a
  // finding.
  EXPECT_EQ(lines(check), std::vector<std::string>{});
  ASSERT_TRUE(check.modDirectory.given);
  EXPECT_EQ(check.modDirectory.value, "MODS/");
  EXPECT_EQ(check.modDirectory.line, 2);
  ASSERT_EQ(check.modifications.size(), 2u);
  // The modification is borrowed from check.catalogue, so |check| has to outlive these reads.
  EXPECT_STREQ(check.modifications[0].modification->name(), "A");
  EXPECT_EQ(check.modifications[0].nameLine, 5);
  EXPECT_EQ(check.modifications[0].conLine, 7);
  EXPECT_EQ(check.modifications[0].groupLine, 6);
  // 0 stands for a pair that the block does not have.
  EXPECT_EQ(check.modifications[1].conLine, 0);
  EXPECT_EQ(check.catalogue->count(), 2);
}

TEST(CheckCatalogue, AMissingFileSaysWhyAndReadsNothing) {
  CatalogueCheck check = checkCatalogue("no such folder/Ambershore.ini");
  EXPECT_FALSE(check.opened);
  ASSERT_EQ(check.findings.inOrder().size(), 1u);
  EXPECT_EQ(check.findings.inOrder()[0].severity, Severity::kError);
  EXPECT_EQ(check.findings.inOrder()[0].line, 0);
  // Only the fixed part of the message is compared, as the reason after the colon depends on the
  // system.
  EXPECT_NE(check.findings.inOrder()[0].text.find("cannot open the file: "),
            std::string::npos);
}

TEST(CheckCatalogue, TheFirstOfARepeatedKeyIsNamedAtTheRepeat) {
  CatalogueCheck check = checkText(
      "[Settings]\n"
      "Mod Directory: A/\n"
      "mod directory: B/\n"
      "[Modifications]\n"
      "Name: A\n"
      "Type: t\n"
      "GROUP: A.ARC\n"
      "group: B.ARC\n"
      "\n");
  EXPECT_STREQ(check.modDirectory.text(), "A/");
  EXPECT_EQ(lines(check),
            (std::vector<std::string>{
                "3 'Mod Directory' given again: the launcher keeps the "
                "first, at line 2",
                "8 'group' given again in this block: the launcher keeps "
                "the first, at line 7",
            }));
}

TEST(CheckCatalogue, AnEmptyNameIsToldAtTheLineOfItsName) {
  // The Name pair is neither the block's first line nor its last.
  CatalogueCheck check = checkText(
      "[Modifications]\n"
      "Type: t\n"
      "Name:\n"
      "Group: A.ARC\n");
  const std::vector<Finding> found = check.findings.inOrder();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].line, 3);
  EXPECT_EQ(found[0].severity, Severity::kWarning);
  EXPECT_EQ(found[0].text,
            "an empty 'Name': the menu shows an entry with no name");
  // The finding without a line comes after the numbered one.
  EXPECT_EQ(found[1].line, 0);  // no [Settings]
}

TEST(CheckCatalogue, AMissingEmptyLineIsOneFinding) {
  struct Case {
    const char* between;  // the line before the second modification
    std::vector<std::string> findings;
  } cases[] = {
      {"",
       {"6 'Name' given again in this block: the launcher keeps the first, "
        "at line 4; an empty line is probably missing between two "
        "modifications, and the second is lost",
        // A repeat inside the lost one is its own mistake.
        "9 'Group' given again: once the modification at line 6 stands in "
        "a block of its own, the launcher keeps the first, at line 8"}},
      // A line of blanks, meant as the empty line, is where it is told.
      {" \t\n",
       {"6 this line holds only blanks, so it is no empty line and does not "
        "end a block: the launcher keeps the first 'Name', at line 4, and "
        "the modification at line 7 is lost",
        "10 'Group' given again: once the modification at line 7 stands in "
        "a block of its own, the launcher keeps the first, at line 9"}},
  };
  for (const Case& c : cases) {
    // Mod Directory is given but empty, which draws no finding, so the expected lists hold the
    // block's findings alone. B's repeated Type draws none of its own either.
    CatalogueCheck check = checkText(std::string("[Settings]\n"
                                                 "Mod Directory:\n"
                                                 "[Modifications]\n"
                                                 "Name: A\n"
                                                 "Type: t\n") +
                                     c.between +
                                     "Name: B\n"
                                     "Type: t\n"
                                     "Group: B.ARC\n"
                                     "Group: C.ARC\n");
    EXPECT_EQ(lines(check), c.findings) << c.between;
    // The launcher keeps A, with B's Group: that file is the launch's.
    ASSERT_EQ(check.modifications.size(), 1u);
    EXPECT_STREQ(check.modifications[0].modification->name(), "A");
    // A has no Group, so the first one in the joined block, B.ARC, becomes A's, and C.ARC is
    // dropped.
    EXPECT_STREQ(check.modifications[0].modification->group(), "B.ARC");
    EXPECT_EQ(check.unlaunchedFiles.size(), 0u);
  }
}

TEST(CheckCatalogue, RejectedAndLostModificationsKeepTheirFilesForTheLookUp) {
  CatalogueCheck check = checkText(
      "[Modifications]\n"
      "Name: A\n"
      "Type: t\n"
      "Group: A.ARC\n"
      "Con: A.SCR\n"
      "Name: B\n"
      "Group: B.ARC\n"
      "Con: B.SCR\n"
      "\n"
      "Name: C\n"
      "Con:\n"
      "group: C.ARC\n"
      "group: D.ARC\n");
  // Only A is kept: B runs into A's block for want of an empty line, and C has no Type.
  ASSERT_EQ(check.modifications.size(), 1u);
  std::vector<std::string> files;
  for (const BlockFile& file : check.unlaunchedFiles)
    files.push_back(
        std::to_string(file.line) +
        (file.kind == BlockFileKind::kArchive ? " archive " : " con ") +
        file.name);
  // An empty Con names no file; only the first Group of a modification
  // counts. Had A no Con, B.SCR would be A's, and the launch's.
  EXPECT_EQ(files, (std::vector<std::string>{"7 archive B.ARC", "8 con B.SCR",
                                             "12 archive C.ARC"}));
}

// A column counts characters in a UTF-8 file and bytes in any other, from
// the line's start, blanks and tabs as one each.
TEST(CheckCatalogue, GivesTheColumnOfWhatEachFindingIsAbout) {
  struct Case {
    const char* text;
    int32_t line;
    // Counted from 1. In "\tMod Directory:\t MODS" the tab is 1, the key 2 to 14, the colon 15 and
    // MODS 18 to 21, so the missing separator is told at 22, just past the value. In the
    // CAF\xC3\x89 line '#' is at 21 when the two bytes count as one character, and at 22 when the
    // stray \xE9 makes the file count bytes.
    int32_t column;
    Rule rule;
  } const cases[] = {
      {"[Settings]\n  Author: x\n", 2, 3, Rule::kUnknownKey},
      {"[Settings]\n\tMod Directory:\t MODS\n", 2, 22, Rule::kMissingSeparator},
      {"[Settings]\nMod Directory: CAF\xC3\x89 # old\n", 2, 21,
       Rule::kCommentInValue},
      // The same bytes, and a byte that is no UTF-8 elsewhere in the file.
      {"[Settings]\nMod Directory: CAF\xC3\x89 # old\n// \xE9\n", 2, 22,
       Rule::kCommentInValue},
      {"[Settings]\nMod Directory: %X%\\\n\n[Modifications]\nName: A\n"
       "Type: t\nGroup: \xC3\xA9/%Y%\n",
       7, 10, Rule::kUnexpandedVariable},
      {"  [Setings]\n", 1, 3, Rule::kMisspeltSection},
      {"[Modifications]\nName: A\n Type: t\n", 2, 1, Rule::kMissingKey},
      {"// ambershore-check: ignore  long-line, unknown-kye\nX\n", 1, 41,
       Rule::kUnknownRule},
  };
  for (const Case& c : cases) {
    const CatalogueCheck check = checkText(c.text);
    bool found = false;
    for (const Finding& f : check.findings.inOrder()) {
      // A text may draw other findings too, such as the one for a missing [Settings], so only the
      // rule and line under test are compared.
      if (f.rule != c.rule || f.line != c.line) continue;
      found = true;
      EXPECT_EQ(f.column, c.column) << c.text;
    }
    // Without this a case whose finding never appears would pass, as the loop would compare
    // nothing.
    EXPECT_TRUE(found) << c.text;
  }
}

}  // namespace
