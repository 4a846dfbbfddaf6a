#include "checker/report_formats.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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
      // Every control character, the last one below the blank included.
      {std::string("\0\x08\x0B\x1F", 4), "\"\\u0000\\u0008\\u000b\\u001f\""},
      {" ~", "\" ~\""},
      // UTF-8 passes as it is; a byte that begins no sequence, a cut
      // sequence and an overlong one are each a character of their own.
      {"caf\xC3\xA9 \xE2\x82\xAC", "\"caf\xC3\xA9 \xE2\x82\xAC\""},
      {"\xFF", "\"\\u00ff\""},
      {"\xC3", "\"\\u00c3\""},
      {"\xC0\xAF", "\"\\u00c0\\u00af\""},
      {"\xED\xA0\x80", "\"\\u00ed\\u00a0\\u0080\""},
      // U+0080 in three bytes is overlong too, though two would not be.
      {"\xE0\x82\x80", "\"\\u00e0\\u0082\\u0080\""},
  };
  for (const Case& c : cases) EXPECT_EQ(jsonString(c.text), c.json) << c.text;
}

// The results of a SARIF log, from its "results" key to its end.
std::string sarifResults(const std::vector<FileReport>& reports) {
  std::ostringstream out;
  writeSarif(out, reports, "1.0.0");
  const std::string log = out.str();
  const std::size_t results = log.find("\"results\"");
  return results == std::string::npos ? log : log.substr(results);
}

TEST(ReportFormats, SarifNamesEachFileByAUriReferenceWithoutAScheme) {
  struct Case {
    std::string file;
    std::string uri;
  } const cases[] = {
      // A ':' before any '/' would make "mods" the scheme.
      {"mods:v2.ini", "mods%3Av2.ini"},
      {"game,copy/Ambershore.ini", "game%2Ccopy/Ambershore.ini"},
      {"MODS\\a b\\100%.ini", "MODS/a%20b/100%25.ini"},
      {"caf\xC3\xA9-~_.ini", "caf%C3%A9-~_.ini"},
      // An absolute path is a file: URI; a drive letter stays as it is.
      {"/home/player/mods:v2.ini", "file:///home/player/mods%3Av2.ini"},
      {"C:\\Games\\mods:v2.ini", "file:///C:/Games/mods%3Av2.ini"},
      {"d:/x.ini", "file:///d:/x.ini"},
  };
  for (const Case& c : cases) {
    FileReport report;
    report.file = c.file;
    report.findings.push_back(
        {0, 0, Severity::kError, Rule::kCannotOpen, "cannot open the file"});
    report.findings.push_back(
        {3, 5, Severity::kWarning, Rule::kUnknownKey, "unknown key"});
    const std::string location =
        "\"locations\": [{\"physicalLocation\": {\"artifactLocation\": "
        "{\"uri\": \"" +
        c.uri + "\"}";
    EXPECT_EQ(sarifResults({report}),
              "\"results\": [\n"
              "        {\"ruleId\": \"cannot-open\", \"ruleIndex\": 0, "
              "\"level\": \"error\", \"message\": {\"text\": \"cannot "
              "open the file\"}, " +
                  location +
                  "}}]},\n"
                  "        {\"ruleId\": \"unknown-key\", \"ruleIndex\": " +
                  std::to_string(static_cast<int>(Rule::kUnknownKey)) +
                  ", "
                  "\"level\": \"warning\", \"message\": {\"text\": "
                  "\"unknown key\"}, " +
                  location +
                  ", \"region\": {\"startLine\": 3, \"startColumn\": 5}}}]}\n"
                  "      ]\n"
                  "    }\n"
                  "  ]\n"
                  "}\n")
        << c.file;
  }
}

TEST(ReportFormats, WorkflowCommandsNameEachSeverityByItsCommand) {
  FileReport report;
  report.file = "Ambershore.ini";
  report.findings.push_back(
      {0, 0, Severity::kError, Rule::kCannotOpen, "cannot open the file"});
  report.findings.push_back(
      {3, 5, Severity::kWarning, Rule::kUnknownKey, "unknown key"});
  report.findings.push_back(
      {7, 1, Severity::kNote, Rule::kUnknownKey, "only a note"});
  std::ostringstream out;
  writeGithub(out, {report});
  EXPECT_EQ(out.str(),
            "::error file=Ambershore.ini,title=cannot-open::cannot open the "
            "file\n"
            "::warning file=Ambershore.ini,line=3,col=5,title=unknown-key::"
            "unknown key\n"
            "::notice file=Ambershore.ini,line=7,col=1,title=unknown-key::"
            "only a note\n");
}

TEST(ReportFormats, WorkflowCommandsEscapeTheirDataAndProperties) {
  EXPECT_EQ(githubMessage("100% sure\r\nnext"), "100%25 sure%0D%0Anext");
  EXPECT_EQ(githubMessage("a: b, c"), "a: b, c");
  EXPECT_EQ(githubProperty("C:\\games,old\\100%.ini"),
            "C%3A\\games%2Cold\\100%25.ini");
}

}  // namespace
