#include "platform/command_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "foundation/text_utils.h"

namespace {

TEST(CommandWordsTest, SplitsAtBlanksOnly) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"", {}},
      {" \t  \t", {}},
      {"ren", {"ren"}},
      {"  if \t exist\tA  B ", {"if", "exist", "A", "B"}},
      {"QUILLBOX.EXE C:\\MODS\\NIGHT.ARC *.dmo",
       {"QUILLBOX.EXE", "C:\\MODS\\NIGHT.ARC", "*.dmo"}},
      // Shell syntax is ordinary text.
      {"if exist x;touch y", {"if", "exist", "x;touch", "y"}},
      {"a\"b c\" 'd e' $(f) `g`>h|i&&j",
       {"a\"b", "c\"", "'d", "e'", "$(f)", "`g`>h|i&&j"}},
      // Only spaces and tabs separate; other control characters stay.
      {"x\ry\n z\v", {"x\ry\n", "z\v"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(splitWords(c.line), c.words) << "line: " << c.line;
  EXPECT_TRUE(splitWords(nullptr).empty());
}

TEST(CommandWordsTest, SkipsWordsAsSplitWordsSplitsThem) {
  struct Case {
    const char* line;
    std::size_t count;
    const char* rest;  // what is left of the line
  };
  const Case cases[] = {
      {"TALVOR.EXE /gA.ARC", 0, "TALVOR.EXE /gA.ARC"},
      {" \t TALVOR.EXE /gA.ARC", 0, "TALVOR.EXE /gA.ARC"},
      {"TALVOR.EXE /gA.ARC", 1, "/gA.ARC"},
      // The blanks after a skipped word go with it; those inside the rest
      // stay as written.
      {"a \t b  c ", 1, "b  c "},
      {"a b c", 2, "c"},
      {"a b c", 3, ""},
      {"a b c  ", 3, ""},
      {"a b", 9, ""},
      {"", 0, ""},
      {" \t ", 0, ""},
      {" \t ", 1, ""},
      // Only spaces and tabs separate words.
      {"x\ry z", 1, "z"},
      {"a\"b c\" d", 1, "c\" d"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(skipWords(c.line, c.count), c.rest)
        << "line [" << c.line << "], " << c.count << " skipped";
    // The rest begins where splitWords's word number |count| does.
    const std::vector<std::string> all = splitWords(c.line);
    const std::vector<std::string> rest =
        splitWords(skipWords(c.line, c.count));
    const std::size_t skipped = std::min(c.count, all.size());
    EXPECT_EQ(rest, std::vector<std::string>(
                        all.begin() + static_cast<std::ptrdiff_t>(skipped),
                        all.end()))
        << "line [" << c.line << "]";
  }
  EXPECT_EQ(skipWords(nullptr, 0), nullptr);
}

// Built-in names and file names are compared with compareNoCase; these are
// the equalities that the interpreter relies on.
TEST(CommandWordsTest, NamesCompareFoldingOnlyAsciiLetters) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {"", "", true},
      {"DEMO1.DMO", "demo1.dmo", true},
      {"Exist", "eXIST", true},
      {"ren", "rename", false},
      {"rename", "ren", false},
      {"", "a", false},
      // Neighbours of the letters that a bit trick would wrongly fold.
      {"[", "{", false},
      {"@", "`", false},
      {"^", "~", false},
      // Bytes above 127 stand for themselves.
      {"\xC4", "\xE4", false},
      {"\xC4", "\xC4", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(compareNoCase(c.a, c.b) == 0, c.equal) << c.a << " vs " << c.b;
}

TEST(CommandWordsTest, MatchesWildcardTable) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.dmo", "DEMO1.DMO", true},
      {"*.dmo", "x.dmo", true},
      {"*.DMO", "night.dmo", true},
      {"*.dmo", ".dmo", true},
      {"*.dmo", "x.dmox", false},
      {"*.dmo", "x.dmo.bak", false},
      {"*.dmo", "DEMO1.TEMP_DMO", false},
      {"*.dmo", "dmo", false},
      {"DEMO?.DMO", "demo1.dmo", true},
      {"DEMO?.DMO", "DEMO.DMO", false},
      {"DEMO?.DMO", "DEMO12.DMO", false},
      {"a.b", "aXb", false},
      {"*", "anything at all", true},
      {"*", "", true},
      {"**", "x", true},
      {"?*", "", false},
      {"*?", "x", true},
      {"", "", true},
      {"", "a", false},
      {"a", "", false},
      {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "abc", true},
      {"a*b*c", "aXbY", false},
      {"a*c", "abcbc", true},
      {"*ab", "aab", true},
      // Brackets, backslashes and the like are literal.
      {"[ab]", "a", false},
      {"[ab]", "[AB]", true},
      {"a\\*", "a\\xyz", true},
      // Letter folding is ASCII only.
      {"\xC4*", "\xE4x", false},
      // Many stars against a long name that almost matches: must end quickly.
      {"*a*a*a*a*a*a*a*a*b",
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.match)
        << "pattern " << c.pattern << " name " << c.name;
  }
}

TEST(CommandWordsTest, HasWildcard) {
  EXPECT_TRUE(hasWildcard("*.dmo"));
  EXPECT_TRUE(hasWildcard("DEMO?.DMO"));
  EXPECT_FALSE(hasWildcard("DEMO1.DMO"));
  EXPECT_FALSE(hasWildcard(""));
}

}  // namespace
