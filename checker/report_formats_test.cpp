#include "checker/report_formats.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportFormats, JsonStringsEscapeWhatJsonMustAndKeepUtf8) {
  struct Case {
    std::string text;
    std::string json;
  } const cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\" \\ back", "\"say \\\"hi\\\" \\\\ back\""},
      {"a\tb\nc\rd", "\"a\\tb\\nc\\rd\""},
      {std::string("\x01\x7F", 2), "\"\\u0001\\u007f\""},
      // UTF-8 passes as it is; a byte that begins no sequence, a cut
      // sequence and an overlong one are each a character of their own.
      {"caf\xC3\xA9 \xE2\x82\xAC", "\"caf\xC3\xA9 \xE2\x82\xAC\""},
      {"\xFF", "\"\\u00ff\""},
      {"\xC3", "\"\\u00c3\""},
      {"\xC0\xAF", "\"\\u00c0\\u00af\""},
      {"\xED\xA0\x80", "\"\\u00ed\\u00a0\\u0080\""},
  };
  for (const Case& c : cases) EXPECT_EQ(jsonString(c.text), c.json) << c.text;
}

TEST(ReportFormats, WorkflowCommandsEscapeTheirDataAndProperties) {
  EXPECT_EQ(githubMessage("100% sure\r\nnext"), "100%25 sure%0D%0Anext");
  EXPECT_EQ(githubMessage("a: b, c"), "a: b, c");
  EXPECT_EQ(githubProperty("C:\\games,old\\100%.ini"),
            "C%3A\\games%2Cold\\100%25.ini");
}

}  // namespace
