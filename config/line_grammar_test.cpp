/*
 * Checks the line classifications with tables of lines and what each must give. The header and
 * pair tables drive both the copying and the range forms, so that the two cannot drift apart. The
 * last two tests cover what a table of whole lines cannot show: that a range is not read past its
 * end, and that the line itself is not written to. A null line is a case in each table.
 */
#include "config/line_grammar.h"

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(IsCommentLine, OnlyTwoSlashesAtTheStartOfTheTrimmedLine) {
  // The slashes must be adjacent and both behind the blanks: " /" has the two characters the
  // length test asks for, but only one is left once the blank is passed.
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
  // The minimum of 3 counts blanks, so " []" is a header with an empty name while "[]" is none.
  // The name runs from the first '[' to the last ']' of the trimmed line, hence "x] [y". Text
  // behind the last bracket, even a CR, makes the line no header.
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
    // A std::string cannot be built from a null pointer, so the null case gets a text of its own.
    std::string shown = c.line != nullptr ? c.line : "(null)";
    // The copying form, the range form and the yes/no form agree.
    const TextRange untouched = {"x", "x"};
    // Starts at a range that no line contains, so that a failed cut which still wrote to its
    // output would show.
    TextRange cut = untouched;
    const bool isCut = cutSectionHeader(rangeOf(c.line), &cut);
    EXPECT_EQ(isSectionHeader(c.line), c.name != nullptr)
        << "line: [" << shown << "]";
    EXPECT_EQ(isCut, c.name != nullptr) << "line: [" << shown << "]";
    if (c.name == nullptr) {
      EXPECT_EQ(name, nullptr) << "line: [" << shown << "]";
      EXPECT_EQ(cut.begin, untouched.begin) << "line: [" << shown << "]";
    } else {
      ASSERT_NE(name, nullptr) << "line: [" << shown << "]";
      EXPECT_STREQ(name.get(), c.name) << "line: [" << shown << "]";
      // Both bounds are strict because a bracket stands on either side of the name; this holds for
      // an empty name too.
      EXPECT_TRUE(cut.begin > c.line && cut.end < c.line + std::strlen(c.line))
          << "line: [" << shown << "]";
      EXPECT_EQ(std::string(cut.begin, cut.end), c.name)
          << "line: [" << shown << "]";
    }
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
// The first colon splits, so ":::" gives an empty key and the value "::". "//a:b" and "[Mod: x]"
// are pairs here although they also pass as a comment and a header: the pair test knows nothing of
// the other two, so a caller that wants one kind for a line must ask in a fixed order.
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
    bool cut = cutKeyValue(rangeOf(c.line), &key, &value);
    // Stops the test on a mismatch, since the checks below read the key and value that only a pair
    // case has.
    ASSERT_EQ(cut, c.pair) << "line: [" << shown << "]";
    if (!cut) {
      EXPECT_EQ(key.begin, untouched.begin) << "line: [" << shown << "]";
      EXPECT_EQ(value.end, untouched.end) << "line: [" << shown << "]";
      continue;
    }
    const char* end = c.line + std::strlen(c.line);
    // The key ends before the value begins, as the colon lies between them.
    EXPECT_TRUE(key.begin >= c.line && key.end <= value.begin &&
                value.end <= end)
        << "line: [" << shown << "]";
    EXPECT_EQ(std::string(key.begin, key.end), c.key)
        << "line: [" << shown << "]";
    EXPECT_EQ(std::string(value.begin, value.end), c.value)
        << "line: [" << shown << "]";
  }
}

// The readers hand a line on with its length, and what follows it in the
// block is the next line's: no classification may look beyond the length.
TEST(LineGrammar, LooksNoFurtherThanTheLength) {
  // Offsets: the pair "a:b" is 0 to 2, the slashes 3 and 4, ']' 6, the second colon 7, and "[y]" 8
  // to 10.
  const char block[] = "a:b//x]:[y]";
  TextRange key;
  TextRange value;
  ASSERT_TRUE(cutKeyValue({block, block + 3}, &key, &value));
  EXPECT_EQ(std::string(value.begin, value.end), "b");
  EXPECT_FALSE(cutKeyValue({block + 4, block + 6}, &key, &value));
  // "//x" is long enough for a pair, so only the colon at offset 7, past its end, could make it
  // one.
  EXPECT_FALSE(cutKeyValue({block + 3, block + 6}, &key, &value));
  // One slash is in the range and the second directly behind it.
  EXPECT_FALSE(isCommentLine(TextRange{block + 3, block + 4}));
  EXPECT_TRUE(isCommentLine(TextRange{block + 3, block + 5}));
  TextRange name;
  // "[y" lacks its closing bracket by one character; with the end moved to 11 the same start is a
  // header.
  EXPECT_FALSE(cutSectionHeader({block + 8, block + 10}, &name));
  ASSERT_TRUE(cutSectionHeader({block + 8, block + 11}, &name));
  EXPECT_EQ(std::string(name.begin, name.end), "y");
  EXPECT_FALSE(cutSectionHeader({block + 6, block + 10}, &name));
}

TEST(LineGrammar, LeavesTheLineAsItWasRead) {
  // The line is both a header and a pair with blanks around each text, so both copying forms get
  // as far as making a copy. A NUL written behind a trimmed text would shorten the line and fail
  // the last comparison.
  char line[] = "  [ Name : x ]  ";
  const std::string before = line;
  EXPECT_FALSE(isCommentLine(line));
  EXPECT_NE(parseSectionHeader(line), nullptr);
  EXPECT_NE(parseKeyValue(line), nullptr);
  EXPECT_EQ(line, before);
}

}  // namespace
