#include "checker/catalogue_check.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Writes |text| to a file of its own and checks it.
CatalogueCheck checkText(const std::string& text) {
  const fs::path path =
      fs::temp_directory_path() /
      (std::string("ambershore-check-") +
       ::testing::UnitTest::GetInstance()->current_test_info()->name() +
       ".ini");
  {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  CatalogueCheck check = checkCatalogue(path.string());
  fs::remove(path);
  return check;
}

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
  EXPECT_EQ(lines(check), std::vector<std::string>{});
  ASSERT_NE(check.modDirectory, nullptr);
  EXPECT_STREQ(check.modDirectory, "MODS/");
  EXPECT_EQ(check.modDirectoryLine, 2);
  ASSERT_EQ(check.modifications.size(), 2u);
  EXPECT_STREQ(check.modifications[0].modification->name(), "A");
  EXPECT_EQ(check.modifications[0].nameLine, 5);
  EXPECT_EQ(check.modifications[0].conLine, 7);
  EXPECT_EQ(check.modifications[0].groupLine, 6);
  EXPECT_EQ(check.modifications[1].conLine, 0);
  EXPECT_EQ(check.catalogue->count(), 2);
}

TEST(CheckCatalogue, AMissingFileSaysWhyAndReadsNothing) {
  CatalogueCheck check = checkCatalogue("no such folder/Ambershore.ini");
  EXPECT_FALSE(check.opened);
  ASSERT_EQ(check.findings.inOrder().size(), 1u);
  EXPECT_EQ(check.findings.inOrder()[0].severity, Severity::kError);
  EXPECT_EQ(check.findings.inOrder()[0].line, 0);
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
  EXPECT_STREQ(check.modDirectory, "A/");
  EXPECT_EQ(lines(check),
            (std::vector<std::string>{
                "3 'Mod Directory' given again: the launcher keeps the "
                "first, at line 2",
                "8 'group' given again in this block: the launcher keeps "
                "the first, at line 7",
            }));
}

}  // namespace
