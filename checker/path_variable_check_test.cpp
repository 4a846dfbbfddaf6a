/*
 * Checks percentNames against texts with whole, empty, unclosed and adjacent forms, comparing one
 * string per case.
 */
#include "checker/checks.h"

#include <gtest/gtest.h>

namespace {

// Each name becomes its place, its text and a blank, so "%A%%B%" gives "0%A% 3%B% ".
std::string shown(const std::vector<PercentName>& names) {
  std::string text;
  for (const PercentName& name : names)
    text += std::to_string(name.place) + name.text + " ";
  return text;
}

TEST(PercentNames, AreTheNamesBetweenTwoPercentSigns) {
  struct Case {
    const char* text;
    const char* names;
  } cases[] = {
      {"MODS/NIGHT.ARC", ""},
      {"%USERPROFILE%/MODS/", "0%USERPROFILE% "},
      {"100%.SCR", ""},
      {"%%", ""},
      // A blank ends no name: the second '%' opens the next one.
      {"50% off %TEMP%", "8%TEMP% "},
      {"%A%%B%", "0%A% 3%B% "},
      {"%A%B%", "0%A% "},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown(percentNames(c.text)), c.names) << c.text;
}

}  // namespace
