/*
 * Tests the order and wording of findings, the table of rules, the summary line, and the escaping
 * of quoted texts. Findings are compared as the full text that writeFinding produces, so a change
 * of order, punctuation or rule name shows up there. The quoting tests run the same bytes through
 * more than one LetterForm and check that a scope's form ends with the scope.
 */
#include "checker/findings.h"

#include <set>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// Leaves |colour| at its default of false, so the expected texts hold no colour sequences.
std::string written(const Findings& findings, const std::string& file) {
  std::ostringstream out;
  for (const Finding& finding : findings.inOrder())
    writeFinding(out, file, finding);
  return out.str();
}

TEST(Findings, AreWrittenInCompilerFormInLineOrderWholeFileLast) {
  Findings findings;
  findings.add(12, 20, Rule::kCommentInValue,
               "a note, after the rest of its line");
  findings.add(12, 1, Rule::kUnknownKey,
               "a warning, after the error of its line");
  findings.add(0, 0, Rule::kMissingProgram, "about the file");
  findings.add(3, 2, Rule::kUnreadSection, "first");
  findings.add(12, 7, Rule::kMissingKey, "an error");
  findings.add(12, 3, Rule::kRepeatedKey, Severity::kWarning,
               "another warning, in the order found");
  EXPECT_EQ(written(findings, "game/Ambershore.ini"),
            "game/Ambershore.ini:3:2: note: first [unread-section]\n"
            "game/Ambershore.ini:12:7: error: an error [missing-key]\n"
            "game/Ambershore.ini:12:1: warning: a warning, after the error "
            "of its line [unknown-key]\n"
            "game/Ambershore.ini:12:3: warning: another warning, in the "
            "order found [repeated-key]\n"
            "game/Ambershore.ini:12:20: note: a note, after the rest of its "
            "line [comment-in-value]\n"
            "game/Ambershore.ini: error: about the file [missing-program]\n");
  // The errors are kMissingProgram and kMissingKey, the warnings kUnknownKey and kRepeatedKey, the
  // notes kCommentInValue and kUnreadSection; sorting has not changed the counts.
  EXPECT_EQ(findings.count(Severity::kError), 2);
  EXPECT_EQ(findings.count(Severity::kWarning), 2);
  EXPECT_EQ(findings.count(Severity::kNote), 2);
}

TEST(Findings, TakeTheirRulesSeverityUnlessGivenOne) {
  Findings findings;
  findings.add(4, 9, Rule::kMissingSeparator, "as the rule says");
  // Same place and rule as the finding before, but raised to an error, so it must come out first
  // although it was added second.
  findings.add(4, 9, Rule::kMissingSeparator, Severity::kError, "raised");
  const std::vector<Finding> found = findings.inOrder();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].severity, Severity::kError);
  EXPECT_EQ(found[0].text, "raised");
  EXPECT_EQ(found[1].severity, Severity::kWarning);
}

TEST(Rules, EachHasOneKebabCaseNameInTheOrderOfTheEnum) {
  std::size_t count = 0;
  const RuleInfo* rules = allRules(&count);
  ASSERT_GT(count, 0u);
  std::set<std::string> names;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = rules[i].name;
    // infoOf uses the enum's value as an index, so a row out of place would give findings another
    // rule's name. The addresses compared next show that it returns the table's own row.
    EXPECT_EQ(static_cast<std::size_t>(rules[i].rule), i) << name;
    EXPECT_EQ(&infoOf(rules[i].rule), &rules[i]) << name;
    EXPECT_TRUE(names.insert(name).second) << name << " twice";
    // The test for an empty name comes first, as front() and back() may not be called on an empty
    // string.
    EXPECT_FALSE(name.empty() || name.front() == '-' || name.back() == '-' ||
                 name.find("--") != std::string::npos)
        << name;
    for (char c : name)
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
          << name;
    // ruleNamed returns the first match, so this also fails for a later row that repeats a name.
    EXPECT_EQ(ruleNamed(name), &rules[i]);
    EXPECT_STRNE(rules[i].explanation, "") << name;
  }
  EXPECT_EQ(ruleNamed("Unknown-Key"), nullptr);
  EXPECT_EQ(ruleNamed(""), nullptr);
}

TEST(SummaryLine, CountsInTheSingularForOne) {
  EXPECT_EQ(summaryLine(0, 0, 0), "0 modifications, 0 errors, 0 warnings");
  EXPECT_EQ(summaryLine(1, 1, 1), "1 modification, 1 error, 1 warning");
  EXPECT_EQ(summaryLine(3, 2, 12), "3 modifications, 2 errors, 12 warnings");
}

TEST(Quoted, ShowsBytesATerminalWouldHide) {
  EXPECT_EQ(inQuotes("Group"), "'Group'");
  EXPECT_EQ(inQuotes(""), "''");
  EXPECT_EQ(inQuotes("\xEF\xBB\xBF[Settings]"), "'\\xEF\\xBB\\xBF[Settings]'");
  EXPECT_EQ(inQuotes(std::string("a\tb\x7F\x01", 5)), "'a\\x09b\\x7F\\x01'");
}

// Each text, as bytes and as letters: what an escape stands for can always
// be told from a backslash of the text.
TEST(Quoted, ShowsLettersAsLettersAndEscapesOnlyWhatShowsNothing) {
  // The literal "lat\xE9" is split before "dir" because a hex escape takes in every hex digit
  // after it, and 'd' is one.
  struct Case {
    std::string text;
    const char* escaped;
    const char* letters;
  } const cases[] = {
      {"MODS/CAF\xC3\x89.ARC", "MODS/CAF\\xC3\\x89.ARC",
       "MODS/CAF\xC3\x89.ARC"},
      {"\xE2\x82\xAC \xF0\x9F\x8E\xAE", "\\xE2\\x82\\xAC \\xF0\\x9F\\x8E\\xAE",
       "\xE2\x82\xAC \xF0\x9F\x8E\xAE"},
      // Bytes that are no UTF-8: alone, cut short, overlong, a surrogate.
      {"lat\xE9"
       "dir",
       "lat\\xE9dir", "lat\\xE9dir"},
      {"CAF\xC3", "CAF\\xC3", "CAF\\xC3"},
      {"\xC0\xAF", "\\xC0\\xAF", "\\xC0\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80", "\\xED\\xA0\\x80"},
      // Controls, and the letters that show nothing, byte by byte.
      {"a\nb", "a\\x0Ab", "a\\x0Ab"},
      {"\xC2\x85", "\\xC2\\x85", "\\xC2\\x85"},
      {"A\xE2\x80\x8B[", "A\\xE2\\x80\\x8B[", "A\\xE2\\x80\\x8B["},
      {"\xEF\xBB\xBFx", "\\xEF\\xBB\\xBFx", "\\xEF\\xBB\\xBFx"},
      {"soft\xC2\xADhyphen", "soft\\xC2\\xADhyphen", "soft\\xC2\\xADhyphen"},
      // A backslash stays single where nothing could take it for an escape.
      {"C:\\GAMES\\MODS\\", "C:\\GAMES\\MODS\\", "C:\\GAMES\\MODS\\"},
      {"OLD\\x41.ARC", "OLD\\\\x41.ARC", "OLD\\\\x41.ARC"},
      {"A\\\\B", "A\\\\\\B", "A\\\\\\B"},
      {"A\\\x01", "A\\\\\\x01", "A\\\\\\x01"},
      {"A\\\xC3\x89", "A\\\\\\xC3\\x89", "A\\\xC3\x89"},
      {"A\\X", "A\\X", "A\\X"},
      {"END\\", "END\\", "END\\"},
  };
  // The two forms part only where a well-formed, visible letter occurs. With a backslash before
  // the bytes C3 89, the escaped form doubles it, since an escape follows; as letters it stays
  // single, since the letter itself follows.
  for (const Case& c : cases) {
    EXPECT_EQ(shownText(c.text, LetterForm::kEscaped), c.escaped) << c.text;
    EXPECT_EQ(shownText(c.text, LetterForm::kLetters), c.letters) << c.text;
  }
}

TEST(Quoted, TakesTheFormOfTheScopeAndShowsBytesWhereAsked) {
  const std::string cafe = "CAF\xC3\x89";
  EXPECT_EQ(inQuotes(cafe), "'CAF\\xC3\\x89'");
  {
    // The scope needs a name: an unnamed temporary would end with its own statement and put the
    // old form back at once.
    const LetterFormScope letters(LetterForm::kLetters);
    EXPECT_EQ(inQuotes(cafe), "'" + cafe + "'");
    EXPECT_EQ(quotedList({cafe, "B"}), "'" + cafe + "' and 'B'");
    EXPECT_EQ(inQuotesAsBytes(cafe), "'CAF\\xC3\\x89'");
    {
      const LetterFormScope escaped(LetterForm::kEscaped);
      EXPECT_EQ(inQuotes(cafe), "'CAF\\xC3\\x89'");
    }
    // The end of the inner scope brings back the outer scope's form, not the default.
    EXPECT_EQ(inQuotes(cafe), "'" + cafe + "'");
  }
  EXPECT_EQ(inQuotes(cafe), "'CAF\\xC3\\x89'");
}

}  // namespace
