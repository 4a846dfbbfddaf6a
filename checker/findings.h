// What the checker finds in a catalogue, and how it says it: the rules, each
// with a stable name by which a finding is looked up in the guide and
// silenced, and one finding a line in the form compilers use, for editors
// and CI to jump to.
#ifndef AMBERSHORE_CHECKER_FINDINGS_H_
#define AMBERSHORE_CHECKER_FINDINGS_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

enum class Severity { kError, kWarning, kNote };

// In the order of the guide's list: the file, its lines, its sections, the
// settings, the blocks, the files that a launch uses, the game's folder.
enum class Rule {
  kCannotOpen,
  kUtf16File,
  kCrLineEnds,
  kTextEncoding,
  kLongLine,
  kByteOrderMark,
  kHiddenHeader,
  kPairOutsideSection,
  kIgnoredLine,
  kCommentInValue,
  kEmptySectionName,
  kRepeatedSection,
  kMisspeltSection,
  kUnreadSection,
  kNoModificationsSection,
  kNoModification,
  kNoModDirectory,
  kMissingSeparator,
  kMisplacedKey,
  kUnknownKey,
  kRepeatedKey,
  kMissingEmptyLine,
  kBlanksLine,
  kMissingKey,
  kEmptyName,
  kDuplicateName,
  kBlankInPath,
  kUnclosedQuote,
  kMissingArchive,
  kMissingCon,
  kPathIsFolder,
  kLetterCase,
  kUncheckablePath,
  kUnexpandedVariable,
  kStrayAsideEntry,
  kLeftoverAsideFile,
  kAmbiguousDemoFile,
  kDemoFileVariant,
  kDeletedDemoFiles,
  kMissingProgram,
  kUnknownRule,
};

struct RuleInfo {
  Rule rule;
  const char* name;         // kebab-case, never changed once released
  Severity severity;        // what its findings are, unless the guide says
  const char* explanation;  // one line
};

// Every rule, in the order of Rule.
const RuleInfo* allRules(std::size_t* count);

const RuleInfo& infoOf(Rule rule);
inline const char* nameOf(Rule rule) { return infoOf(rule).name; }

// The rule of that name; null for none.
const RuleInfo* ruleNamed(const std::string& name);

// "error", "warning" or "note".
const char* severityWord(Severity severity);

struct Finding {
  int32_t line;  // counts from 1; 0 for a finding about the whole file
  // Where in the line: counts from 1, in characters (a UTF-8 file's
  // characters, else bytes, but a double-byte code page's letters; a tab
  // is one); 0 exactly when |line| is.
  int32_t column;
  Severity severity;
  Rule rule;
  std::string text;
};

// A rule that an ignore comment silences at a line.
struct Silenced {
  int32_t line;  // 0: the whole file
  Rule rule;
};

class Findings {
 public:
  // A finding of |rule|'s own severity, at |column| of |line| (both 0 for
  // the whole file).
  void add(int32_t line, int32_t column, Rule rule, std::string text) {
    add(line, column, rule, infoOf(rule).severity, std::move(text));
  }
  void add(int32_t line, int32_t column, Rule rule, Severity severity,
           std::string text);
  // Adds those of |more|, after these, in their order.
  void append(const Findings& more);

  // Takes back the findings of |rule| at |line|, which a finding that
  // names their cause replaces.
  void drop(int32_t line, Rule rule);
  // Takes back those that |silenced| picks.
  void removeIf(const std::function<bool(const Finding&)>& silenced);

  int32_t count(Severity severity) const;

  // In line order, those about the whole file last; within a line, errors
  // before warnings before notes, each in the order they were found.
  std::vector<Finding> inOrder() const;

 private:
  std::vector<Finding> findings_;
};

// "FILE:LINE:COLUMN: error: TEXT [RULE]", or "FILE: warning: TEXT [RULE]"
// without a line. With |colour|, the severity word and the rule's name are
// coloured as the compilers colour them: errors red, warnings magenta, notes
// cyan, each in bold.
void writeFinding(std::ostream& out, const std::string& file,
                  const Finding& finding, bool colour = false);

// "N modifications, N errors, N warnings", each word in the singular for 1.
std::string summaryLine(int32_t modifications, int32_t errors,
                        int32_t warnings);

// How the texts of a catalogue and the names of files are shown:
// - kEscaped: every byte beyond ASCII as \xHH (a letter of a double-byte
//   ANSI code page as all its bytes);
// - kLetters: each well-formed UTF-8 character as itself, for a UTF-8
//   catalogue and an output that carries UTF-8;
// - kCodePage: each character of the ANSI code page as itself, for a
//   catalogue in it shown on a Windows console, which takes the code page.
// In each, control characters (and, as letters, those that show nothing: C1
// controls, zero-width and direction marks, soft hyphen, the byte-order
// mark) are written \xHH byte by byte, and a backslash is written twice
// where it could be read as the start of an escape: before 'x', before
// another backslash, or before an escape.
enum class LetterForm { kEscaped, kLetters, kCodePage };

// |text| in |form|.
std::string shownText(std::string_view text, LetterForm form);

// The form in which inQuotes shows texts while it lives, for the findings
// of one file; kEscaped where no scope is open.
class LetterFormScope {
 public:
  explicit LetterFormScope(LetterForm form);
  ~LetterFormScope();
  LetterFormScope(const LetterFormScope&) = delete;
  LetterFormScope& operator=(const LetterFormScope&) = delete;

 private:
  LetterForm previous_;
};

// |text| between single quotes, in the form of the scope, so that a
// byte-order mark or a stray control character can be seen.
std::string inQuotes(std::string_view text);

// |text| between single quotes with every byte beyond ASCII escaped, for a
// finding whose point is the bytes themselves.
std::string inQuotesAsBytes(std::string_view text);

// Each of |texts| in quotes as inQuotes gives it, as in "'a', 'b' and 'c'",
// or with |last| ", " as in "'a', 'b', 'c'".
std::string quotedList(const std::vector<std::string>& texts,
                       const char* last = " and ");

#endif  // AMBERSHORE_CHECKER_FINDINGS_H_
