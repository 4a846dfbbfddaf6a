/*
 * Drives the numbered menu and its line reader from scripted text and compares their results with
 * what is expected, byte for byte. A scripted temporary file stands in for the console, so a test
 * can also look at what a call left unread. The reader's tests call it directly. The dialogue
 * tests build a catalogue from a list of names, run selectModification on a typed script, and
 * check both the pointer it gives and the complete text it wrote. The expected text is joined from
 * literal menus, error messages and generated pages, so a missing, extra or misplaced line end
 * fails a case.
 */
#include "launcher/selection_menu.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A temporary file that holds the scripted console input.
class ScriptedInput {
 public:
  // tmpfile opens in binary update mode, so a "\r\n" in a script reaches the reader as two bytes
  // on every system. It gives null on failure, hence the ASSERT_NE on get() before a script is
  // used.
  explicit ScriptedInput(const std::string& text) : file_(std::tmpfile()) {
    if (file_ != nullptr) {
      std::fwrite(text.data(), 1, text.size(), file_);
      // A stream open for update needs a repositioning between writing and reading, and the script
      // must be read from its first byte.
      std::rewind(file_);
    }
  }
  ~ScriptedInput() {
    if (file_ != nullptr) std::fclose(file_);
  }
  std::FILE* get() const { return file_; }
  // What is left unread, to check how much one call consumed.
  std::string rest() const {
    // Reading drains the file, so a second call gives an empty string; call it only after the
    // function under test has run.
    std::string left;
    // An int, since a char could not tell the byte 0xFF from EOF.
    int c;
    while ((c = std::fgetc(file_)) != EOF) left.push_back(static_cast<char>(c));
    return left;
  }

 private:
  std::FILE* file_;
};

TEST(IsDigitChar, AcceptsExactlyTheTenDigits) {
  const std::string digits = "0123456789";
  for (int byte = 0; byte < 256; ++byte) {
    // Where char is signed, bytes 128 to 255 become negative here, so the test also covers
    // negative arguments.
    const char c = static_cast<char>(byte);
    // The search covers the ten characters only and not a terminating zero, so byte 0 is rightly
    // expected to be no digit.
    bool expected = digits.find(c) != std::string::npos;
    EXPECT_EQ(isDigitChar(c), expected) << byte;
  }
}

TEST(ReadChoice, GivesTheValueOfOneLine) {
  // The large numbers sit at the edges of the range: 2147483647 is the greatest int32_t, one more
  // must be refused, and 4294967297 is 2^32 + 1, which would turn into 1 if cut to 32 bits. The
  // long row of zeros before a 3 shows that the value decides, not the count of digits.
  struct Case {
    const char* input;
    int32_t expected;
    // What must still be unread afterwards. For "1a\n4\n" it is "4\n": the wrong line is consumed
    // to its end and the next one is left untouched.
    const char* rest;
  } cases[] = {
      {"2\nnext", 2, "next"},
      {"007\n", 7, ""},
      {"01\n", 1, ""},
      {"\n3\n", 0, "3\n"},
      {"12\n", 12, ""},
      {"-1\n2\n", kInvalidAnswer, "2\n"},
      {"+1\n", kInvalidAnswer, ""},
      {" 1\n", kInvalidAnswer, ""},
      {"1 \n", kInvalidAnswer, ""},
      {"1a\n4\n", kInvalidAnswer, "4\n"},
      {"1.5\n", kInvalidAnswer, ""},
      {"\t\n", kInvalidAnswer, ""},
      {"2147483647\n", 2147483647, ""},
      {"2147483648\n", kInvalidAnswer, ""},
      {"4294967297\n", kInvalidAnswer, ""},
      {"99999999999999999999\n", kInvalidAnswer, ""},
      {"00000000000000000000003\n", 3, ""},
      {"1\r\n", kInvalidAnswer, ""},
      // An unfinished last line still counts as an answer.
      {"2", 2, ""},
      {"x", kInvalidAnswer, ""},
      {"", kEndOfInput, ""},
  };
  for (const Case& c : cases) {
    ScriptedInput in(c.input);
    ASSERT_NE(in.get(), nullptr);
    EXPECT_EQ(readChoice(in.get()), c.expected) << "input: [" << c.input << "]";
    // Checked after the call above, because rest() empties the file.
    EXPECT_EQ(in.rest(), c.rest) << "input: [" << c.input << "]";
  }
}

TEST(ReadChoice, HighBytesAreNotDigits) {
  // The valid digit in front makes sure that the whole line is refused, not cut short and read as
  // 1.
  std::string line = "1";
  line.push_back(static_cast<char>(0xB9));  // superscript one in Latin-1
  line += "\n";
  ScriptedInput in(line);
  EXPECT_EQ(readChoice(in.get()), kInvalidAnswer);
}

TEST(DiscardRestOfLine, ReadsUpToTheLineEndOrTheEndOfInput) {
  ScriptedInput in("abc\nrest");
  // The 'x' stands for a character already read from the line; any value but a line end makes the
  // call read on.
  discardRestOfLine('x', in.get());
  EXPECT_EQ(in.rest(), "rest");

  ScriptedInput untouched("abc\n");
  // Here the line end has already been read, so reading on would swallow the next answer.
  discardRestOfLine('\n', untouched.get());
  EXPECT_EQ(untouched.rest(), "abc\n");

  ScriptedInput unfinished("abc");
  discardRestOfLine('x', unfinished.get());
  EXPECT_EQ(unfinished.rest(), "");
}

// Three line ends, and so the three rows that the paging cases reserve for an error message.
const char kInvalid[] = "\nERROR: Invalid selection.\n\n";
const char kMenuA[] = "1) A\n2) Next\nChoice: ";
const char kMenuAB[] = "1) A\n2) B\n3) Next\nChoice: ";
const char kMenuOfTwelve[] =
    "1) Mod 1\n2) Mod 2\n3) Mod 3\n4) Mod 4\n5) Mod 5\n6) Mod 6\n7) Mod 7\n"
    "8) Mod 8\n9) Mod 9\n10) Mod 10\n11) Mod 11\n12) Mod 12\n13) Next\n"
    "Choice: ";
const char kMenuOfNone[] = "1) Next\nChoice: ";

// In a transcript, the whole menu of the case's names, for a catalogue too
// large to write out: each name after its number, then Next and the prompt.
const char kWholeMenu[] = "<the whole menu>";

// Next is numbered one past the last name: two names give "3) Next", and no names give "1) Next".
std::string menuOf(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += std::to_string(i + 1) + ") " + names[i] + "\n";
  return text + std::to_string(names.size() + 1) + ") Next\nChoice: ";
}

// Well over the size of the pieces in which the menu reaches the stream,
// with a name longer than a piece among them.
std::vector<std::string> manyNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 6000; ++i)
    names.push_back(i == 3000 ? std::string(100000, 'n')
                              : "Modification " + std::to_string(i));
  return names;
}

std::vector<std::string> twelveNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i) names.push_back("Mod " + std::to_string(i));
  return names;
}

// These cases pass no window query, so the whole menu is expected at each pass, even with 6000
// entries.
TEST(Dialogue, AsksUntilAnAnswerNamesAModification) {
  const int kNone = -1;  // the input ended first: no modification
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::string typed;
    // Counted from 0 while the menu counts from 1, so typing 2 expects index 1.
    int chosen;                           // index into names, or kNone
    std::vector<std::string> transcript;  // joined, the whole output
    // A literal excerpt that checks the output without relying on menuOf, whose own mistake could
    // otherwise match one in the menu.
    std::string fragment = "";            // also found in it, if not empty
  } cases[] = {
      {"writes the menu and returns the chosen modification",
       {"A", "B"},
       "2\n",
       1,
       {"1) A\n2) B\n3) Next\nChoice: "}},
      // 0, empty, Next, beyond, signs, blanks, letters: all invalid.
      {"repeats the whole menu after every invalid answer",
       {"A", "B"},
       "0\n\n3\n4\n-1\n+1\n 1\n1 \n1x\n1\n",
       0,
       {kMenuAB, kInvalid, kMenuAB, kInvalid, kMenuAB, kInvalid, kMenuAB,
        kInvalid, kMenuAB, kInvalid, kMenuAB, kInvalid, kMenuAB, kInvalid,
        kMenuAB, kInvalid, kMenuAB, kInvalid, kMenuAB}},
      {"leftovers of a wrong line never reach the next answer",
       {"A", "B"},
       "x2\n2\n",
       1,
       {kMenuAB, kInvalid, kMenuAB}},
      {"numbers run unpadded past nine",
       twelveNames(),
       "11\n",
       10,
       {kMenuOfTwelve},
       "\n10) Mod 10\n11) Mod 11\n12) Mod 12\n13) Next\nChoice: "},
      {"a menu of many pieces is written whole",
       manyNames(),
       "x\n6000\n",
       5999,
       {kWholeMenu, kInvalid, kWholeMenu},
       "\n5999) Modification 5999\n6000) Modification 6000\n6001) Next\n"
       "Choice: \nERROR: Invalid selection.\n\n1) Modification 1\n"},
      {"an empty name gives a line ending after the parenthesis",
       {""},
       "1\n",
       0,
       {"1) \n2) Next\nChoice: "}},
      {"the end of input ends the dialogue with a line end",
       {"A"},
       "",
       kNone,
       {kMenuA, "\n"}},
      {"the end of input after wrong answers chooses nothing",
       {"A"},
       "5\nabc",
       kNone,
       {kMenuA, kInvalid, kMenuA, kInvalid, kMenuA, "\n"}},
      {"an unfinished last line is an answer", {"A", "B"}, "2", 1, {kMenuAB}},
      {"a huge number never wraps to a valid choice",
       {"A"},
       "4294967297\n",
       kNone,
       {kMenuA, kInvalid, kMenuA, "\n"}},
      {"an empty catalogue accepts nothing",
       {},
       "1\n0\n",
       kNone,
       {kMenuOfNone, kInvalid, kMenuOfNone, kInvalid, kMenuOfNone, "\n"}},
  };
  for (const Case& c : cases) {
    // The records live as long as the case.
    std::vector<std::unique_ptr<Modification>> records;
    // The catalogue is given raw pointers into records, and the same pointers are expected back.
    // Holding each record by unique_ptr keeps its address fixed while the vector grows.
    ModificationList catalogue;
    for (const std::string& name : c.names) {
      records.push_back(Modification::make(name.c_str(), "t", "", "g"));
      catalogue.append(records.back().get());
    }
    ScriptedInput in(c.typed);
    ASSERT_NE(in.get(), nullptr) << c.what;
    std::ostringstream out;
    const Modification* chosen = selectModification(catalogue, in.get(), out);

    // Compares addresses, not names: the answer must be the catalogue's own record.
    EXPECT_EQ(chosen, c.chosen == kNone
                          ? nullptr
                          : records[static_cast<std::size_t>(c.chosen)].get())
        << c.what;
    std::string expected;
    for (const std::string& piece : c.transcript)
      expected += piece == kWholeMenu ? menuOf(c.names) : piece;
    EXPECT_EQ(out.str(), expected) << c.what;
    // An empty fragment would be found in any text, so the check would prove nothing.
    if (!c.fragment.empty()) {
      EXPECT_NE(out.str().find(c.fragment), std::string::npos) << c.what;
    }
  }
}

// The names "Mod 1" to "Mod |count|".
std::vector<std::string> modNames(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("Mod " + std::to_string(i));
  return names;
}

// The page of entries |first| to |last| (counted from 1) of |names|, then
// Next and the prompt.
std::string pageOf(const std::vector<std::string>& names, std::size_t first,
                   std::size_t last) {
  std::string text;
  for (std::size_t i = first; i <= last; ++i)
    text += std::to_string(i) + ") " + names[i - 1] + "\n";
  // The number of Next comes from the whole list, not from the page: entries 21 to 40 of 45 are
  // followed by "46) Next".
  return text + std::to_string(names.size() + 1) + ") Next\nChoice: ";
}

ConsoleSize window(int32_t rows, int32_t columns = 80) {
  ConsoleSize size;
  size.rows = rows;
  size.columns = columns;
  return size;
}

// A window gives the entries its height less five rows: three for an error message, one for Next
// and one for the prompt. So 25 rows hold 20 one-row entries and 15 rows hold 10, while a window
// of 2 rows still shows one.
TEST(Dialogue, PagesAMenuThatDoesNotFitItsWindow) {
  const std::vector<std::string> twenty = modNames(20);
  const std::vector<std::string> fortyFive = modNames(45);
  // Names of 85 columns, two rows each at 80 columns.
  std::vector<std::string> wide;
  // Each line is wider than 80 columns but narrower than 160, so it takes two rows and a window of
  // 15 rows holds five entries.
  for (int i = 1; i <= 12; ++i)
    wide.push_back(std::string(80, 'w') + std::to_string(i));
  // Lines of exactly 80 columns with their numbers ("1) " and "10) "), and
  // of 79.
  std::vector<std::string> exact;
  std::vector<std::string> narrower;
  for (int i = 1; i <= 12; ++i) {
    // The digits of the number plus the parenthesis and the blank: 3 for "1) " and 4 for "10) ".
    // Taking it off the name's length keeps all lines equally wide.
    const std::size_t prefix = std::to_string(i).size() + 2;
    exact.push_back(std::string(80 - prefix, 'x'));
    narrower.push_back(std::string(79 - prefix, 'x'));
  }
  // 73 columns and a tab, which may take 8: two rows at 80 columns.
  std::vector<std::string> tabbed;
  for (int i = 1; i <= 12; ++i) {
    const std::size_t prefix = std::to_string(i).size() + 2;
    // With the tab counted as 8 columns the line comes to 73 + 8 = 81, one more than the window
    // has.
    tabbed.push_back(std::string(73 - prefix, 'x') + "\t");
  }
  struct Case {
    const char* what;
    std::vector<std::string> names;
    // The window at each pass; the last one stays.
    std::vector<std::optional<ConsoleSize>> windows;
    std::string typed;
    int chosen;  // index into names, or -1: the input ended first
    std::vector<std::string> transcript;
  } cases[] = {
      // Three rows for an error message, then 20 entries, Next and the
      // prompt: exactly 25.
      {"a menu that fits is written whole, and Next is refused",
       twenty,
       {window(25)},
       "21\n20\n",
       19,
       {pageOf(twenty, 1, 20), kInvalid, pageOf(twenty, 1, 20)}},
      {"no window, no pages",
       fortyFive,
       {std::nullopt},
       "46\n",
       -1,
       {pageOf(fortyFive, 1, 45), kInvalid, pageOf(fortyFive, 1, 45), "\n"}},
      {"Next turns the pages, and after the last comes the first",
       fortyFive,
       {window(25)},
       "46\n46\n46\n3\n",
       2,
       {pageOf(fortyFive, 1, 20), "\n", pageOf(fortyFive, 21, 40), "\n",
        pageOf(fortyFive, 41, 45), "\n", pageOf(fortyFive, 1, 20)}},
      {"every number is an answer on every page",
       fortyFive,
       {window(25)},
       "46\n45\n",
       44,
       {pageOf(fortyFive, 1, 20), "\n", pageOf(fortyFive, 21, 40)}},
      {"a wrong answer shows the same page again",
       fortyFive,
       {window(25)},
       "46\n0\nx\n47\n",
       -1,
       {pageOf(fortyFive, 1, 20), "\n", pageOf(fortyFive, 21, 40), kInvalid,
        pageOf(fortyFive, 21, 40), kInvalid, pageOf(fortyFive, 21, 40),
        kInvalid, pageOf(fortyFive, 21, 40), "\n"}},
      {"the window is measured at each pass",
       fortyFive,
       {window(25), window(15), window(15), window(60)},
       "46\n46\n46\n46\n1\n",
       0,
       {pageOf(fortyFive, 1, 20), "\n", pageOf(fortyFive, 21, 30), "\n",
        pageOf(fortyFive, 31, 40), "\n", pageOf(fortyFive, 1, 45), kInvalid,
        pageOf(fortyFive, 1, 45)}},
      {"a name wider than the window takes its rows",
       wide,
       {window(15)},
       "13\n",
       -1,
       {pageOf(wide, 1, 5), "\n", pageOf(wide, 6, 10), "\n"}},
      // A console that wraps at once puts the cursor on a row of its own
      // after a line exactly as wide as the window: two rows each, five
      // entries in the ten rows of a window 15 high.
      {"a line exactly as wide as the window takes two rows",
       exact,
       {window(15)},
       "13\n13\n",
       -1,
       {pageOf(exact, 1, 5), "\n", pageOf(exact, 6, 10), "\n",
        pageOf(exact, 11, 12), "\n"}},
      {"a line one column narrower takes one",
       narrower,
       {window(15)},
       "13\n",
       -1,
       {pageOf(narrower, 1, 10), "\n", pageOf(narrower, 11, 12), "\n"}},
      {"a tab counts as the widest it can be",
       tabbed,
       {window(15)},
       "13\n13\n",
       -1,
       {pageOf(tabbed, 1, 5), "\n", pageOf(tabbed, 6, 10), "\n",
        pageOf(tabbed, 11, 12), "\n"}},
      {"a window too low for any entry still shows one",
       fortyFive,
       {window(2)},
       "46\n46\n",
       -1,
       {pageOf(fortyFive, 1, 1), "\n", pageOf(fortyFive, 2, 2), "\n",
        pageOf(fortyFive, 3, 3), "\n"}},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<Modification>> records;
    ModificationList catalogue;
    for (const std::string& name : c.names) {
      records.push_back(Modification::make(name.c_str(), "t", "", "g"));
      catalogue.append(records.back().get());
    }
    std::size_t pass = 0;
    // Each call moves on one window, so the script of windows holds only if the menu asks exactly
    // once a pass. With heights 25, 15, 15 and 60, the first page ends at 20, the next two show
    // ten entries each, and the fourth pass fits all 45, so Next is refused there.
    const ConsoleSizeQuery windows = [&c, &pass]() {
      // Past the end of the list the last window is repeated. Every case needs at least one
      // window, as size() - 1 would wrap round on an empty list.
      return c.windows[std::min(pass++, c.windows.size() - 1)];
    };
    ScriptedInput in(c.typed);
    ASSERT_NE(in.get(), nullptr) << c.what;
    std::ostringstream out;
    const Modification* chosen =
        selectModification(catalogue, in.get(), out, windows);

    EXPECT_EQ(chosen, c.chosen < 0
                          ? nullptr
                          : records[static_cast<std::size_t>(c.chosen)].get())
        << c.what;
    std::string expected;
    for (const std::string& piece : c.transcript) expected += piece;
    // A turned page is preceded by a bare line end and a refused answer by the error message, so
    // the exact text also tells which of the two happened.
    EXPECT_EQ(out.str(), expected) << c.what;
  }
}

}  // namespace
