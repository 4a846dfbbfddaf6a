#include "checker/findings.h"

#include <sstream>

#include <gtest/gtest.h>

namespace {

std::string written(const Findings& findings, const std::string& file) {
  std::ostringstream out;
  for (const Finding& finding : findings.inOrder())
    writeFinding(out, file, finding);
  return out.str();
}

TEST(Findings, AreWrittenInCompilerFormInLineOrderWholeFileLast) {
  Findings findings;
  findings.note(12, "a note, after the rest of its line");
  findings.warning(12, "a warning, after the error of its line");
  findings.error(0, "about the file");
  findings.note(3, "first");
  findings.error(12, "an error");
  findings.warning(12, "another warning, in the order found");
  EXPECT_EQ(written(findings, "game/Ambershore.ini"),
            "game/Ambershore.ini:3: note: first\n"
            "game/Ambershore.ini:12: error: an error\n"
            "game/Ambershore.ini:12: warning: a warning, after the error of "
            "its line\n"
            "game/Ambershore.ini:12: warning: another warning, in the order "
            "found\n"
            "game/Ambershore.ini:12: note: a note, after the rest of its "
            "line\n"
            "game/Ambershore.ini: error: about the file\n");
  EXPECT_EQ(findings.count(Severity::kError), 2);
  EXPECT_EQ(findings.count(Severity::kWarning), 2);
  EXPECT_EQ(findings.count(Severity::kNote), 2);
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

}  // namespace
