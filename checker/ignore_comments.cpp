/*
 * Reads the comments that silence rules and takes the findings they name out of a list.
 * readIgnoreComments turns each marked comment into pairs of line and rule, and reports a comment
 * or name it cannot use as a finding of its own. applyIgnoreComments then removes the findings
 * that match a pair, so it has to run after the findings it is to silence have been added.
 */
#include "checker/checks.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/nearest_name.h"
#include "foundation/text_utils.h"

namespace {

constexpr char kMarker[] = "ambershore-check:";
constexpr char kIgnore[] = "ignore";
constexpr char kIgnoreFile[] = "ignore-file";

// The line after |index| in the file that is not a comment; 0 for none.
int32_t nextNonComment(const CatalogueReading& reading, std::size_t index) {
  for (std::size_t i = index + 1; i < reading.lines.size(); ++i)
    if (reading.lines[i].kind != LineKind::kComment)
      return reading.lines[i].number;
  return 0;
}

std::string unknownRuleText(const std::string& name) {
  std::vector<const char*> names;
  std::size_t count = 0;
  const RuleInfo* rules = allRules(&count);
  for (std::size_t i = 0; i < count; ++i) names.push_back(rules[i].name);
  const std::string text = inQuotes(name) +
                           " is no rule's name, so the ignore comment "
                           "silences nothing by it; ";
  if (const char* nearest = nearestName(name, names))
    return text + "did you mean " + inQuotes(nearest) + "?";
  return text + "'ambershore-check --list-rules' lists the rules";
}

}  // namespace

IgnoreComments readIgnoreComments(const CatalogueReading& reading) {
  IgnoreComments comments;
  std::vector<Silenced>& silenced = comments.silenced;
  Findings& findings = comments.findings;
  for (std::size_t i = 0; i < reading.lines.size(); ++i) {
    const LineRecord& line = reading.lines[i];
    if (line.kind != LineKind::kComment) continue;
    // After the "//" and any blanks, the marker; anything else is a
    // comment of the author's own.
    const std::string body(
        trimmed(trimmed(std::string_view(line.text)).substr(2)));
    // sizeof counts the closing NUL of the array, hence the 1 taken off here and below.
    if (body.compare(0, sizeof kMarker - 1, kMarker) != 0) continue;
    const std::string rest(
        trimmed(std::string_view(body).substr(sizeof kMarker - 1)));
    // npos is the largest value, so min picks whichever blank exists; with neither, the word is
    // all of |rest| and the list is empty.
    const std::size_t wordEnd = std::min(rest.find(' '), rest.find('\t'));
    const std::string word = rest.substr(0, wordEnd);
    const std::string list =
        wordEnd == std::string::npos ? std::string() : rest.substr(wordEnd);
    const bool wholeFile = word == kIgnoreFile;
    // Where the word and the list stand in the line, for the columns.
    const std::size_t wordAt =
        line.text.find(word, line.text.find(kMarker) + sizeof kMarker - 1);
    const std::size_t listAt = wordAt + word.size();
    auto columnOf = [&line, &reading](std::size_t offset) {
      return columnAt(line.text, offset, reading.utf8);
    };
    if (!wholeFile && word != kIgnore) {
      findings.add(line.number, columnOf(wordAt), Rule::kUnknownRule,
                   "an ambershore-check comment says " + inQuotes(word) +
                       ", which is neither " + inQuotes(kIgnore) + " nor " +
                       inQuotes(kIgnoreFile) + ", so it silences nothing");
      continue;
    }
    const int32_t target = wholeFile ? 0 : nextNonComment(reading, i);
    std::size_t start = 0;
    bool named = false;
    // For the list " a, b" the first comma is at 2, which gives "a"; |start| becomes 3, and the
    // end of the list, 5, serves as the last comma and gives "b". |start| is then 6 and the loop
    // ends. An empty list takes one round and names nothing.
    while (start <= list.size()) {
      std::size_t comma = list.find(',', start);
      if (comma == std::string::npos) comma = list.size();
      const std::string name(
          trimmed(std::string_view(list).substr(start, comma - start)));
      const std::size_t nameAt = listAt + list.find(name, start);
      start = comma + 1;
      if (name.empty()) continue;
      // Set for unknown names too, so that a misspelt rule gets its own finding and not also the
      // one for a missing name.
      named = true;
      const RuleInfo* rule = ruleNamed(name);
      if (rule == nullptr) {
        findings.add(line.number, columnOf(nameAt), Rule::kUnknownRule,
                     unknownRuleText(name));
      } else if (wholeFile || target != 0) {
        // An ignore comment with no line after it has target 0 and must not get here, as 0 would
        // silence the rule in the whole file.
        silenced.push_back({target, rule->rule});
      }
    }
    if (!named)
      findings.add(line.number, columnOf(listAt), Rule::kUnknownRule,
                   "the ignore comment names no rule, so it silences "
                   "nothing; write " +
                       inQuotes("// ambershore-check: " + word + " RULE"));
  }
  return comments;
}

void applyIgnoreComments(const std::vector<Silenced>& silenced,
                         Findings& findings) {
  findings.removeIf([&silenced](const Finding& finding) {
    for (const Silenced& s : silenced)
      if (s.rule == finding.rule && (s.line == 0 || s.line == finding.line))
        return true;
    return false;
  });
}
