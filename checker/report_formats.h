// The machine-readable forms of a check's findings, for CI and editors:
// one JSON document, GitHub Actions workflow commands, or SARIF 2.1.0.
#ifndef AMBERSHORE_CHECKER_REPORT_FORMATS_H_
#define AMBERSHORE_CHECKER_REPORT_FORMATS_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "checker/findings.h"

enum class OutputFormat { kText, kJson, kGithub, kSarif };

// The two command lines of one modification's launch.
struct LaunchCommands {
  std::string name;
  std::string extraction;
  std::string game;
};

// What one file's check found, as the formats write it.
struct FileReport {
  std::string file;               // as the findings name it
  std::vector<Finding> findings;  // in the order of the text form
  int32_t modifications = 0;
  bool commandsAsked = false;  // --commands, and the file could be read
  std::vector<LaunchCommands> commands;
};

// |text| as a JSON string, quotes included. Bytes that are no UTF-8 are
// written as the characters U+0080 to U+00FF, so that the document stays
// valid whatever a file's name holds.
std::string jsonString(std::string_view text);

// A file's name for a JSON object: the value of "file", the name as the
// text form shows it (shownText's letters), and where that is not the
// name's bytes as they are (a byte that is no UTF-8, a control character,
// a backslash written twice) the member "file_bytes" after it: the name's
// bytes, as an array of numbers from 0 to 255.
std::string jsonFile(const std::string& file);

// An array with one object for each finding ("type": "finding", "file",
// and "file_bytes" as jsonFile gives them, "line" and "column" (null for
// the whole file), "severity", "rule", "message") and one summary object for
// each file ("type": "summary", "file", "modifications", "errors", "warnings",
// "notes", and "commands" with --commands).
void writeJson(std::ostream& out, const std::vector<FileReport>& reports);

// One workflow command a finding:
// "::error file=F,line=N,col=C,title=RULE::TEXT"
// (::warning, ::notice), escaped as the runner reads them; F as the text
// form shows the name, in letters.
void writeGithub(std::ostream& out, const std::vector<FileReport>& reports);

// One SARIF 2.1.0 log with one run: the tool with its version and every
// rule, and a result for each finding, its region's startLine and
// startColumn in code points (the run's columnKind).
void writeSarif(std::ostream& out, const std::vector<FileReport>& reports,
                const char* version);

// Every rule, in the order of --list-rules, as a JSON array of objects
// with "name", "severity" and "explanation".
void writeRulesJson(std::ostream& out);

// The escaping of workflow commands: a message's %, CR and LF; in a
// property, also ':' and ','.
std::string githubMessage(std::string_view text);
std::string githubProperty(std::string_view text);

#endif  // AMBERSHORE_CHECKER_REPORT_FORMATS_H_
