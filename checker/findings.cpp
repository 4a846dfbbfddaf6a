/*
 * Keeps findings in the order they are made, sorts a copy of them for showing, and turns each into
 * one line of text. A rule's name, severity and explanation come from one table indexed by the
 * value of Rule, so table and enum must stay in step. Texts quoted in messages go through
 * shownText, which escapes what could not be seen. Its form in inQuotes is a variable that
 * LetterFormScope sets and puts back, so a scope has to be open while the messages are built, not
 * when they are written.
 */
#include "checker/findings.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "foundation/text_utils.h"
#include "platform/player_text.h"

void Findings::add(int32_t line, int32_t column, Rule rule, Severity severity,
                   std::string text) {
  // The braces follow the order of Finding's fields, where severity comes before rule, not the
  // order of the parameters.
  findings_.push_back({line, column, severity, rule, std::move(text)});
}

void Findings::drop(int32_t line, Rule rule) {
  removeIf([line, rule](const Finding& f) {
    return f.line == line && f.rule == rule;
  });
}

// |more| must be another object, since a vector cannot insert a range of its own elements into
// itself.
void Findings::append(const Findings& more) {
  findings_.insert(findings_.end(), more.findings_.begin(),
                   more.findings_.end());
}

void Findings::removeIf(const std::function<bool(const Finding&)>& silenced) {
  // remove_if moves the kept findings to the front in their old order and erase cuts off the rest;
  // inOrder needs that order for its ties.
  findings_.erase(std::remove_if(findings_.begin(), findings_.end(), silenced),
                  findings_.end());
}

// Goes by the severity stored with each finding, so one that was given another than its rule's
// counts as what it was given.
int32_t Findings::count(Severity severity) const {
  return static_cast<int32_t>(std::count_if(
      findings_.begin(), findings_.end(),
      [severity](const Finding& f) { return f.severity == severity; }));
}

std::vector<Finding> Findings::inOrder() const {
  std::vector<Finding> sorted = findings_;
  // The sort has to be stable, as findings equal in line and severity are to stay in the order
  // they were added. Columns are not compared: on one line, an error at column 7 comes before a
  // warning at column 1.
  std::stable_sort(
      sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
        // Line 0 (the whole file) goes after every line.
        auto rank = [](int32_t line) { return line == 0 ? INT32_MAX : line; };
        if (rank(a.line) != rank(b.line)) return rank(a.line) < rank(b.line);
        // Works because Severity declares kError, kWarning and kNote in that order.
        return a.severity < b.severity;
      });
  return sorted;
}

namespace {

// The sequence that GCC writes before a severity's word.
const char* colourOf(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return "\033[01;31m\033[K";
    case Severity::kWarning:
      return "\033[01;35m\033[K";
    case Severity::kNote:
      break;
  }
  return "\033[01;36m\033[K";
}

std::string counted(int32_t n, const char* word) {
  std::string text = std::to_string(n) + " " + word;
  if (n != 1) text += "s";
  return text;
}

constexpr char kColourEnd[] = "\033[m\033[K";

}  // namespace

void writeFinding(std::ostream& out, const std::string& file,
                  const Finding& finding, bool colour) {
  out << file;
  if (finding.line > 0) out << ":" << finding.line << ":" << finding.column;
  out << ": ";
  const char* start = colour ? colourOf(finding.severity) : "";
  const char* end = colour ? kColourEnd : "";
  out << start << severityWord(finding.severity) << end << ": " << finding.text
      << " [" << start << nameOf(finding.rule) << end << "]\n";
}

std::string summaryLine(int32_t modifications, int32_t errors,
                        int32_t warnings) {
  return counted(modifications, "modification") + ", " +
         counted(errors, "error") + ", " + counted(warnings, "warning");
}

namespace {

// One variable for the whole process, without a lock: scopes and the calls of inQuotes that depend
// on them belong on one thread.
LetterForm currentForm = LetterForm::kEscaped;

// Characters that show nothing, or move the text around them.
bool showsNothing(char32_t c) {
  // These are code points, not bytes: the bytes C2 85 arrive here as 0x85. ASCII controls are
  // missing because shownAsItIs settles every byte below 0x80 before it decodes anything.
  return (c >= 0x80 && c <= 0x9F) || c == 0xAD ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

// How many bytes at |i| are shown as they are: 0 for a byte to escape.
std::size_t shownAsItIs(std::string_view text, std::size_t i, LetterForm form) {
  // Where char is signed, a byte such as 0xC3 would be negative and pass for an ASCII control in
  // the next test.
  const auto byte = static_cast<unsigned char>(text[i]);
  // ASCII is settled alike in all forms: a tab (0x09) gives 0 and is escaped, an 'A' gives 1.
  if (byte < 0x80) return byte < 0x20 || byte == 0x7F ? 0 : 1;
  if (form == LetterForm::kEscaped) return 0;
  char32_t code = 0;
  std::size_t length = 0;
  if (form == LetterForm::kCodePage) {
    if (!ansiCharacterAt(text, i, &code, &length)) return 0;
  } else {
    length = utf8CharacterAt(text, i, &code);
  }
  return length == 0 || showsNothing(code) ? 0 : length;
}

}  // namespace

std::string shownText(std::string_view text, LetterForm form) {
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t plain = shownAsItIs(text, i, form);
    if (plain == 0) {
      // A letter of a double-byte code page is escaped whole: its second
      // byte may be that of an ASCII character.
      const std::size_t length = textCharacterLength(text, i);
      // The outer loop moves on by |length| too, so it relies on textCharacterLength giving at
      // least 1 and not reaching past the end of |text|.
      for (std::size_t k = 0; k < length; ++k) {
        appendByteEscape(static_cast<unsigned char>(text[i + k]), &shown);
      }
      i += length;
      continue;
    }
    // Doubles a backslash only where a reader could take it for the start of an escape. A
    // backslash before the byte 01 becomes two, followed by \x01; one before 'G' or at the end of
    // the text stays single. Of two in a row before 'B', the first is doubled and the second is
    // not, which gives three. The next character is tested in the same form, so the result can
    // differ between forms.
    if (text[i] == '\\' && i + 1 < text.size() &&
        (text[i + 1] == 'x' || text[i + 1] == '\\' ||
         shownAsItIs(text, i + 1, form) == 0))
      shown += '\\';
    shown.append(text.substr(i, plain));
    i += plain;
  }
  return shown;
}

// |previous_| is filled before the body overwrites the variable. Scopes therefore nest like a
// stack and must end in the reverse of the order they were opened.
LetterFormScope::LetterFormScope(LetterForm form) : previous_(currentForm) {
  currentForm = form;
}

LetterFormScope::~LetterFormScope() { currentForm = previous_; }

std::string inQuotes(std::string_view text) {
  return "'" + shownText(text, currentForm) + "'";
}

std::string inQuotesAsBytes(std::string_view text) {
  return "'" + shownText(text, LetterForm::kEscaped) + "'";
}

// |last| stands only before the final text: three texts get ", " and then |last|, two get |last|
// alone, one gets no separator, and none gives an empty string.
std::string quotedList(const std::vector<std::string>& texts,
                       const char* last) {
  std::string list;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) list += i + 1 == texts.size() ? last : ", ";
    list += inQuotes(texts[i]);
  }
  return list;
}

namespace {

// clang-format off
const RuleInfo kRules[] = {
    {Rule::kCannotOpen, "cannot-open", Severity::kError,
     "the file (or standard input) cannot be opened or read"},
    {Rule::kUtf16File, "utf16-file", Severity::kError,
     "the file is in UTF-16, which the launcher cannot read"},
    {Rule::kCrLineEnds, "cr-line-ends", Severity::kError,
     "the lines end in CR alone, so the launcher reads one long line"},
    {Rule::kTextEncoding, "text-encoding", Severity::kNote,
     "the encoding that letters beyond ASCII are read in, on Windows"},
    {Rule::kLongLine, "long-line", Severity::kWarning,
     "a line longer than 255 characters, whose rest the launcher skips"},
    {Rule::kByteOrderMark, "byte-order-mark", Severity::kWarning,
     "a byte-order mark, which the launcher reads as part of the first line"},
    {Rule::kHiddenHeader, "hidden-header", Severity::kWarning,
     "invisible bytes before a header, which keep it from being one"},
    {Rule::kPairOutsideSection, "pair-outside-section", Severity::kWarning,
     "a pair before the first header or after '[ ]', which nothing reads"},
    {Rule::kIgnoredLine, "ignored-line", Severity::kWarning,
     "a line that is neither empty, a comment, a header nor a pair"},
    {Rule::kCommentInValue, "comment-in-value", Severity::kNote,
     "a '//', '#' or ';' after a value, which is part of the value"},
    {Rule::kEmptySectionName, "empty-section-name", Severity::kWarning,
     "a header with an empty name, which ends a section and begins none"},
    {Rule::kRepeatedSection, "repeated-section", Severity::kWarning,
     "a second [Settings] or [Modifications], which is never read"},
    {Rule::kMisspeltSection, "misspelt-section", Severity::kWarning,
     "a section whose name is near [Settings] or [Modifications]"},
    {Rule::kUnreadSection, "unread-section", Severity::kNote,
     "a section of another name, which the launcher does not read"},
    {Rule::kNoModificationsSection, "no-modifications-section",
     Severity::kError,
     "no [Modifications] section: the menu offers only \"Next\""},
    {Rule::kNoModification, "no-modification", Severity::kError,
     "no complete block in [Modifications]: the menu offers only \"Next\""},
    {Rule::kNoModDirectory, "no-mod-directory", Severity::kNote,
     "no 'Mod Directory': the files are looked for in the game's folder"},
    {Rule::kMissingSeparator, "missing-separator", Severity::kWarning,
     "a 'Mod Directory' without its last '\\' or '/' (an error where no "
     "archive is found for it)"},
    {Rule::kMisplacedKey, "misplaced-key", Severity::kWarning,
     "a block's key in [Settings], or 'Mod Directory' in a block"},
    {Rule::kUnknownKey, "unknown-key", Severity::kWarning,
     "a key that the launcher does not know, and ignores"},
    {Rule::kRepeatedKey, "repeated-key", Severity::kWarning,
     "a key given again, where the launcher keeps the first"},
    {Rule::kMissingEmptyLine, "missing-empty-line", Severity::kWarning,
     "two modifications in one block, the second lost"},
    {Rule::kBlanksLine, "blanks-line", Severity::kWarning,
     "a line of only blanks in [Modifications], which ends no block"},
    {Rule::kMissingKey, "missing-key", Severity::kError,
     "a block without 'Name', 'Type' or 'Group', which the launcher rejects"},
    {Rule::kEmptyName, "empty-name", Severity::kWarning,
     "an empty 'Name': the menu shows an entry with no name"},
    {Rule::kDuplicateName, "duplicate-name", Severity::kWarning,
     "two modifications of the same name: two identical menu entries"},
    {Rule::kBlankInPath, "blank-in-path", Severity::kError,
     "a blank in a path, which the command line splits into two words"},
    {Rule::kUnclosedQuote, "unclosed-quote", Severity::kError,
     "a double quote left open in a path, on Windows"},
    {Rule::kMissingArchive, "missing-archive", Severity::kError,
     "an archive ('Group') that is not there"},
    {Rule::kMissingCon, "missing-con", Severity::kError,
     "a con file ('Con') that is not there"},
    {Rule::kPathIsFolder, "path-is-folder", Severity::kError,
     "an archive or con file that is a folder"},
    {Rule::kLetterCase, "letter-case", Severity::kError,
     "an archive or con file there only in other letter case, on Linux"},
    {Rule::kUncheckablePath, "uncheckable-path", Severity::kNote,
     "a path for a launch on the other system, which cannot be looked up "
     "here"},
    {Rule::kUnexpandedVariable, "unexpanded-variable", Severity::kNote,
     "a '%NAME%' in a path, which the programs get as written"},
    {Rule::kStrayAsideEntry, "stray-aside-entry", Severity::kError,
     "an entry under a .TEMP_DMO name that no launch made, which stops them"},
    {Rule::kLeftoverAsideFile, "leftover-aside-file", Severity::kWarning,
     "a game's demo file kept aside by a launch that did not end"},
    {Rule::kAmbiguousDemoFile, "ambiguous-demo-file", Severity::kError,
     "letter-case variants of a game's demo file, and no exact name"},
    {Rule::kDemoFileVariant, "demo-file-variant", Severity::kWarning,
     "a letter-case variant beside a game's demo file, deleted by a launch"},
    {Rule::kDeletedDemoFiles, "deleted-demo-files", Severity::kWarning,
     "other .dmo files in the game's folder, which every launch deletes"},
    {Rule::kMissingProgram, "missing-program", Severity::kError,
     "the archive tool or the game, which a launch would not find"},
    {Rule::kUnknownRule, "unknown-rule", Severity::kWarning,
     "an ignore comment that names no rule the checker knows"},
};
// clang-format on

}  // namespace

const RuleInfo* allRules(std::size_t* count) {
  *count = std::size(kRules);
  return kRules;
}

// The enum's value is the index, with no check: kUtf16File is 1 and finds the second row. A new
// rule needs its row at the same place in kRules as in Rule, or the rules after it get each
// other's names and severities.
const RuleInfo& infoOf(Rule rule) {
  return kRules[static_cast<std::size_t>(rule)];
}

// The match is exact, letter case included, so "Unknown-Key" gives null although "unknown-key" is
// a rule.
const RuleInfo* ruleNamed(const std::string& name) {
  for (const RuleInfo& info : kRules)
    if (name == info.name) return &info;
  return nullptr;
}

const char* severityWord(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return "error";
    case Severity::kWarning:
      return "warning";
    case Severity::kNote:
      break;
  }
  return "note";
}
