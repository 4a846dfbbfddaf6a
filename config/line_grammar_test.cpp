#include "config/line_grammar.h"

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(IsCommentLine, OnlyTwoSlashesAtTheStartOfTheTrimmedLine) {
  struct Case {
    const char* line;
    bool comment;
  } cases[] = {
      {nullptr, false},
      {"", false},
      {"/", false},
      {"//", true},
      {"// Launcher settings", true},
      {" \t// indented", true},
      {"/ /", false},
      {"//Name: Night Shift", true},
      {"  //[Settings]", true},
      {"Group: a//b", false},
      {"; a semicolon", false},
      {"# a hash", false},
      {" /", false},
      {"\t//\t", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isCommentLine(c.line), c.comment)
        << "line: [" << (c.line != nullptr ? c.line : "(null)") << "]";
  }
}

TEST(ParseSectionHeader, NameBetweenTheBracketsOfTheTrimmedLine) {
  struct Case {
    const char* line;
    const char* name;  // null: no header
  } cases[] = {
      {nullptr, nullptr},
      {"", nullptr},
      {"[]", nullptr},
      {"[ ]", ""},
      {" []", ""},
      {"[] ", ""},
      {"[a]", "a"},
      {"[Settings]", "Settings"},
      {"[MODIFICATIONS]", "MODIFICATIONS"},
      {" \t[ \tMod List\t ]  ", "Mod List"},
      {"[[Settings]]", "[Settings]"},
      {"[Settings] // note", nullptr},
      {"[Settings", nullptr},
      {"Settings]", nullptr},
      {"  [", nullptr},
      {"]  [", nullptr},
      {"[a:b]", "a:b"},
      {"\xEF\xBB\xBF[Settings]", nullptr},
      {"[Settings]\r", nullptr},
      {"[x] [y]", "x] [y"},
  };
  for (const Case& c : cases) {
    OwnedText name = parseSectionHeader(c.line);
    std::string shown = c.line != nullptr ? c.line : "(null)";
    // The copying form, the range form and the yes/no form agree.
    const TextRange untouched = {"x", "x"};
    TextRange cut = untouched;
    const bool isCut = cutSectionHeader(c.line, &cut);
    EXPECT_EQ(isSectionHeader(c.line), c.name != nullptr)
        << "line: [" << shown << "]";
    EXPECT_EQ(isCut, c.name != nullptr) << "line: [" << shown << "]";
    if (c.name == nullptr) {
      EXPECT_EQ(name, nullptr) << "line: [" << shown << "]";
      EXPECT_EQ(cut.begin, untouched.begin) << "line: [" << shown << "]";
    } else {
      ASSERT_NE(name, nullptr) << "line: [" << shown << "]";
      EXPECT_STREQ(name.get(), c.name) << "line: [" << shown << "]";
      EXPECT_TRUE(cut.begin > c.line && cut.end < c.line + std::strlen(c.line))
          << "line: [" << shown << "]";
      EXPECT_EQ(std::string(cut.begin, cut.end), c.name)
          << "line: [" << shown << "]";
    }
  }
}

TEST(IsHeaderOfSection, NameMatchesWithoutCaseAfterTrimming) {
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
      {"[Settings]\r", "Settings", false},
      {"[[Settings]]", "Settings", false},
      {"[a:b]", "A:B", true},
      {nullptr, "Settings", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isHeaderOfSection(c.line, c.section), c.match)
        << "line: [" << (c.line != nullptr ? c.line : "(null)") << "] name: ["
        << (c.section != nullptr ? c.section : "(null)") << "]";
  }
}

// Lines and the pairs they hold, for the copying and the range form of the
// pair test alike.
struct PairCase {
  const char* line;
  bool pair;
  const char* key;  // where the line is a pair
  const char* value;
};
const PairCase kPairCases[] = {
    {nullptr, false, nullptr, nullptr},
    {"", false, nullptr, nullptr},
    {"a:", false, nullptr, nullptr},
    {" a:", true, "a", ""},
    {"a:b", true, "a", "b"},
    {" : ", true, "", ""},
    {":::", true, "", "::"},
    {"no colon here", false, nullptr, nullptr},
    {"Mod Directory = C:", true, "Mod Directory = C", ""},
    {"Mod\tDirectory: x", true, "Mod\tDirectory", "x"},
    {"a = b", false, nullptr, nullptr},
    {"Mod Directory: C:\\GAMES\\MODS\\", true, "Mod Directory",
     "C:\\GAMES\\MODS\\"},
    {" \tMod  Directory \t:\t  x y \t", true, "Mod  Directory", "x y"},
    {"Group: a//b", true, "Group", "a//b"},
    {"; Name: x", true, "; Name", "x"},
    {"# Name: x", true, "# Name", "x"},
    {"[Mod: x]", true, "[Mod", "x]"},
    {"Name:\r", true, "Name", "\r"},
    {"\xEF\xBB\xBFName: x", true, "\xEF\xBB\xBFName", "x"},
    {"//a:b", true, "//a", "b"},
};

TEST(ParseKeyValue, TrimmedTextsAroundTheFirstColon) {
  for (const PairCase& c : kPairCases) {
    std::unique_ptr<KeyValue> pair = parseKeyValue(c.line);
    std::string shown = c.line != nullptr ? c.line : "(null)";
    if (!c.pair) {
      EXPECT_EQ(pair, nullptr) << "line: [" << shown << "]";
    } else {
      ASSERT_NE(pair, nullptr) << "line: [" << shown << "]";
      EXPECT_STREQ(pair->key(), c.key) << "line: [" << shown << "]";
      EXPECT_STREQ(pair->value(), c.value) << "line: [" << shown << "]";
    }
  }
}

TEST(CutKeyValue, GivesTheTrimmedKeyAndValueAsRangesOfTheLine) {
  for (const PairCase& c : kPairCases) {
    std::string shown = c.line != nullptr ? c.line : "(null)";
    const TextRange untouched = {"x", "x"};
    TextRange key = untouched;
    TextRange value = untouched;
    bool cut = cutKeyValue(c.line, &key, &value);
    ASSERT_EQ(cut, c.pair) << "line: [" << shown << "]";
    if (!cut) {
      EXPECT_EQ(key.begin, untouched.begin) << "line: [" << shown << "]";
      EXPECT_EQ(value.end, untouched.end) << "line: [" << shown << "]";
      continue;
    }
    const char* end = c.line + std::strlen(c.line);
    EXPECT_TRUE(key.begin >= c.line && key.end <= value.begin &&
                value.end <= end)
        << "line: [" << shown << "]";
    EXPECT_EQ(std::string(key.begin, key.end), c.key)
        << "line: [" << shown << "]";
    EXPECT_EQ(std::string(value.begin, value.end), c.value)
        << "line: [" << shown << "]";
  }
}

TEST(LineGrammar, LeavesTheLineAsItWasRead) {
  char line[] = "  [ Name : x ]  ";
  const std::string before = line;
  EXPECT_FALSE(isCommentLine(line));
  EXPECT_NE(parseSectionHeader(line), nullptr);
  EXPECT_NE(parseKeyValue(line), nullptr);
  EXPECT_EQ(line, before);
}

}  // namespace
