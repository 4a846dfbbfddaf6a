#include "checker/checks.h"

#include <string>
#include <string_view>

#include "config/line_grammar.h"
#include "foundation/text_utils.h"

namespace {

constexpr char kOnlyComment[] =
    "only '//' at the start of a line makes a comment";

// Bytes at the start of a line that a reader of the file would not see:
// controls other than the tab, DEL, and every byte from 128 on (a
// byte-order mark, say).
std::size_t hiddenPrefixLength(const std::string& text) {
  std::size_t length = 0;
  while (length < text.size()) {
    const auto byte = static_cast<unsigned char>(text[length]);
    if (!(byte < 0x20 && byte != '\t') && byte < 0x7F) break;
    ++length;
  }
  return length;
}

// What a line that no reader could use was probably meant to be.
std::string ignoredLineHint(const std::string& text) {
  const TextRange line = trimmed(rangeOf(text.c_str()));
  if (line.size() > 0 && line.begin[0] == '[')
    return std::string(
               "; a header is '[', the section's name and ']', alone "
               "on its line, and ") +
           kOnlyComment;
  if (text.find('=') != std::string::npos)
    return std::string("; ':' separates a key from its value, not '=', and ") +
           kOnlyComment;
  return std::string("; ") + kOnlyComment;
}

// Bytes before a header or a comment that keep the grammar from seeing it;
// says so and returns true when they hide one.
bool checkHiddenStart(const LineRecord& line, Findings& findings) {
  const int32_t n = line.number;
  const bool bom = n == 1 && line.text.compare(0, 3, "\xEF\xBB\xBF") == 0;
  const std::string rest =
      line.text.substr(bom ? 3 : hiddenPrefixLength(line.text));
  const bool hidesHeader =
      rest.size() < line.text.size() && isSectionHeader(rest.c_str());
  const bool hidesComment = bom && isCommentLine(rest.c_str());
  if (bom) {
    std::string text =
        "the file begins with a byte-order mark (\\xEF\\xBB\\xBF), which "
        "the launcher reads as part of the first line";
    if (hidesHeader)
      text += ", so " + inQuotes(rest) +
              " is no header and its section "
              "is not read";
    else if (hidesComment)
      text += ", so this line is no comment";
    findings.add(n, 1, Rule::kByteOrderMark,
                 text + "; save the file without it");
  } else if (hidesHeader) {
    findings.add(n, 1, Rule::kHiddenHeader,
                 "the bytes " +
                     inQuotesAsBytes(
                         line.text.substr(0, line.text.size() - rest.size())) +
                     " before " + inQuotes(rest) +
                     " hide the header: its section is not read");
  }
  return hidesHeader || hidesComment;
}

void checkCommentAfterValue(const LineRecord& pair, bool utf8,
                            Findings& findings) {
  const std::size_t marker = commentMarkerIn(pair.value);
  if (marker == std::string::npos) return;
  findings.add(pair.number,
               columnAt(pair.value, marker, utf8, pair.valueColumn),
               Rule::kCommentInValue,
               "the value of " + inQuotes(pair.key) + " holds " +
                   inQuotes(pair.value.substr(marker)) +
                   ", which the launcher takes as part of it: a comment "
                   "goes on a line of its own, beginning with '//'");
}

}  // namespace

std::size_t commentMarkerIn(const std::string& value) {
  for (std::size_t i = 1; i < value.size(); ++i) {
    if (!isBlank(value[i - 1])) continue;
    if (value.compare(i, 2, "//") == 0) return i;
    // '#' and ';' only as a word of their own, so that "Episode #2" passes.
    const bool word = i + 1 == value.size() || isBlank(value[i + 1]);
    if ((value[i] == '#' || value[i] == ';') && word) return i;
  }
  return std::string::npos;
}

std::string beforeComment(const std::string& value) {
  const std::size_t marker = commentMarkerIn(value);
  if (marker == std::string::npos) return value;
  return std::string(trimmed(std::string_view(value).substr(0, marker)));
}

Findings checkLines(const CatalogueReading& reading) {
  Findings findings;
  // The section that a line stands in, by the headers before it: none
  // before the first header and after a header with an empty name.
  bool inSomeSection = false;
  for (const LineRecord& line : reading.lines) {
    const int32_t n = line.number;
    if (line.cut)
      // At the first character skipped.
      findings.add(n, columnAt(line.text, line.text.size(), reading.utf8),
                   Rule::kLongLine,
                   "line longer than 255 characters: the launcher reads "
                   "its first 255 and skips the rest of the line");
    if (line.kind == LineKind::kHeader) {
      inSomeSection = !line.name.empty();
      continue;
    }
    const bool explained = checkHiddenStart(line, findings);
    if (line.kind == LineKind::kPair && !inSomeSection && !explained)
      findings.add(n, line.keyColumn, Rule::kPairOutsideSection,
                   "the pair " + inQuotes(line.key) +
                       " stands outside any section, where the "
                       "launcher reads nothing");
    // A line of blanks is as harmless as an empty one outside the
    // catalogue; the blocks' check tells of those inside.
    if (line.kind == LineKind::kIgnored && !explained && !onlyBlanks(line.text))
      findings.add(n, line.startColumn, Rule::kIgnoredLine,
                   "this line is ignored: it is neither empty, a comment, "
                   "a header nor a 'Key: value' pair" +
                       ignoredLineHint(line.text));
  }
  return findings;
}

Findings checkCommentsAfterValues(const CatalogueReading& reading) {
  Findings findings;
  for (const LineRecord& pair : reading.settingsPairs)
    checkCommentAfterValue(pair, reading.utf8, findings);
  for (const BlockRecord& block : reading.blocks)
    for (const LineRecord& pair : block.pairs)
      checkCommentAfterValue(pair, reading.utf8, findings);
  return findings;
}
