#include "checker/cmd_exe_check.h"

#include <gtest/gtest.h>

namespace {

std::string shown(const std::vector<CmdExeEffect>& effects) {
  std::string text;
  for (const CmdExeEffect& effect : effects)
    text += std::to_string(effect.place) + effect.character + " ";
  return text;
}

TEST(CmdExeEffects, AreTheCharactersCmdExeActsOnOutsideQuotes) {
  struct Case {
    const char* text;
    const char* effects;
  } cases[] = {
      {"MODS/NIGHT.ARC", ""},
      {"R&D/A.ARC", "1& "},
      {"A|B<C>D", "1| 3< 5> "},
      // Inside double quotes only '%' is acted on.
      {"\"R&D|<>^\"/A.ARC", ""},
      {"\"100%\"", "4% "},
      {"100%.SCR", "3% "},
      // '^' takes the character after it as it is: the '&' is safe, a
      // second '^' too.
      {"A^&B", "1^ "},
      {"A^^&B", "1^ 3& "},
      // A quote closed again leaves the rest outside.
      {"\"A\"&B", "3& "},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown(cmdExeEffects(c.text)), c.effects) << c.text;
}

TEST(CmdExeEffectText, SaysWhatHappensForEachCharacter) {
  for (char c : {'&', '|', '<', '>', '^', '%'})
    EXPECT_NE(std::string(cmdExeEffectText(c)), "acts on it") << c;
}

}  // namespace
