/*
 * Keeps one table that gives each Rule its printed name, severity and one-line explanation, and
 * answers the look-ups in it. A Rule leads to its row by position, through infoOf, while a name
 * given as text leads to it by a search, through ruleNamed. Both hand out the row itself in the
 * constant table, so nothing is copied or freed. The rows must stand in the order of the Rule
 * enumerators, one for each, because the look-up by position relies on it.
 */
#include "checker/rules.h"

#include <iterator>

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

// The number of rows is written through |count|, which must not be null, and the rows are read
// from the returned pointer up to that number. The table lasts as long as the program, so a caller
// may keep the pointer and must not free it.
const RuleInfo* allRules(std::size_t* count) {
  *count = std::size(kRules);
  return kRules;
}

// Takes the enumerator's value as the row number, without a search. Rule counts from 0, so
// kUtf16File, the second enumerator, has the value 1 and gives kRules[1], the row named
// "utf16-file". A row added, removed or moved without the same change in Rule would give findings
// another rule's name and severity.
const RuleInfo& infoOf(Rule rule) {
  // The cast is needed because a scoped enumeration does not convert to an index by itself. The
  // index is not checked, so |rule| must be one of the enumerators.
  return kRules[static_cast<std::size_t>(rule)];
}

// Compares |name| with the rows in turn and stops at the first equal one. Letter case counts:
// "long-line" finds its row, "Long-Line" gives null, and so does an empty name, since no row has
// one.
const RuleInfo* ruleNamed(const std::string& name) {
  // The loop variable is a reference, so the address returned is that of the row in the table; the
  // address of a copy would be invalid after the return.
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
    // A note leaves the switch for the return below, which gives the function a result on its last
    // path too. With no default label, a compiler that checks switches can point out a Severity
    // added later but not handled here.
    case Severity::kNote:
      break;
  }
  return "note";
}
