// The kinds of finding, each with a stable name, so that a finding can be
// told from its text alone, looked up in the guide and silenced one by one.
#ifndef AMBERSHORE_CHECKER_RULES_H_
#define AMBERSHORE_CHECKER_RULES_H_

#include <cstddef>
#include <string>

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

#endif  // AMBERSHORE_CHECKER_RULES_H_
