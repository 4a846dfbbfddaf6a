// The checks that checkCatalogue and checkLaunchFiles run, one group of
// rules in each file (the table of rules in docs/architecture.md). Each
// takes what it needs of the reading and gives its findings, with what a
// later check needs, by name.
#ifndef AMBERSHORE_CHECKER_CHECKS_H_
#define AMBERSHORE_CHECKER_CHECKS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "checker/catalogue_check.h"
#include "checker/findings.h"

// file_check.cpp: the file as a whole, before its lines: whether it can be
// opened, and whether its bytes are text that the launcher's line reader can
// split.

// Whether the file at |path| can be opened for reading; when not, says why
// (the readers say nothing of a file they cannot open).
bool checkFileOpens(const std::string& path, Findings& findings);

// Whether the file's bytes are lines the launcher can read; a UTF-16 file
// and one whose lines end in CR alone get one error that names the cause
// and how to save the file instead, and nothing more is worth saying.
bool checkFileEncoding(const std::string& path, Findings& findings);

// Whether the file's bytes are all well-formed UTF-8 (ASCII alone is): its
// texts can then be shown as letters. False where it cannot be read.
bool fileIsUtf8(const std::string& path);

// line_check.cpp: single lines, as the line grammar takes them: lines cut at
// 255 characters, bytes that hide a header, pairs outside any section, lines
// that are nothing the grammar knows, and comments written after a value.

// The findings of each line on its own.
Findings checkLines(const CatalogueReading& reading);

// A '//', '#' or ';' that begins a word after the start of each value that
// the launcher reads: the author probably meant a comment, and it is part
// of the value.
Findings checkCommentsAfterValues(const CatalogueReading& reading);

// Where in |value| a '//', or a '#' or ';' standing alone, begins a word
// after its start; npos for nowhere.
std::size_t commentMarkerIn(const std::string& value);

// |value|, as the readers cut it (no blanks at either end), up to a
// comment that its author probably meant and without the blanks before it:
// the value as meant.
std::string beforeComment(const std::string& value);

// section_check.cpp: the file's sections: headers that the launcher does not
// read, and the catalogue's section, missing or empty.

// Each header that begins no section the launcher reads: an empty name, a
// second [Settings] or [Modifications], a misspelt or unknown name.
Findings checkHeaders(const CatalogueReading& reading);

// A missing [Modifications] section, or one without a modification.
Findings checkCatalogueSection(const CatalogueReading& reading);

// settings_check.cpp: the [Settings] section and its one key, Mod Directory.

struct SettingsPairsCheck {
  Findings findings;
  int32_t modDirectoryLine = 0;  // the pair that the launcher takes; 0: none
};

// The pairs of [Settings]: Mod Directory given again, block keys out of
// their place, unknown keys.
SettingsPairsCheck checkSettingsPairs(const CatalogueReading& reading);

// Where the launcher looks for the modifications' files: no [Settings], no
// Mod Directory, or one that lacks its separator at the end, shown with the
// first of |modifications|.
Findings checkModDirectory(
    const CatalogueReading& reading, const ModDirectorySetting& modDirectory,
    const std::vector<CheckedModification>& modifications);

// block_check.cpp: the blocks of [Modifications]: their keys, the blocks
// that the launcher rejects, the empty lines between them, and their names.

// The four block keys, Name first: its repeat says more than the others'.
extern const std::vector<const char*> kBlockKeyTexts;

// Whether |key| is one of the four block keys, under the readers' rule.
bool isBlockKey(const std::string& key);

struct BlocksCheck {
  Findings findings;
  std::vector<CheckedModification> modifications;  // the catalogue's order
  std::vector<BlockFile> unlaunchedFiles;          // in file order
};

// The findings about each block of |reading|: unknown and repeated keys,
// where an empty line is missing between two modifications (one finding
// for each), rejected blocks, empty and repeated names; with the menu's
// modifications and the files that rejected blocks and lost modifications
// name.
BlocksCheck checkBlocks(const CatalogueReading& reading);

// The end of a finding about a key that nothing reads, for the settings
// and the blocks: the nearest of |known| to |key| as a question, or what
// else the author probably meant.
std::string unknownKeyHint(const std::string& key,
                           const std::vector<const char*>& known);

// ignore_comments.cpp: comments that silence findings, for a catalogue whose
// author knows better: "// ambershore-check: ignore RULE[,RULE...]" silences
// those rules on the next line that is not a comment, "ignore-file" in the
// whole file. To the launcher they are comments like any other.

struct IgnoreComments {
  std::vector<Silenced> silenced;
  // A word or a rule's name that is not known there: a warning
  // (unknown-rule) at the comment's line.
  Findings findings;
};

// The ignore comments of the file's lines.
IgnoreComments readIgnoreComments(const CatalogueReading& reading);

// Takes out of |findings| those that |silenced| names.
void applyIgnoreComments(const std::vector<Silenced>& silenced,
                         Findings& findings);

// path_variable_check.cpp: a '%NAME%' in a path: no interpreter reads the
// launch's command lines on any system, so the programs get it as written,
// and no environment variable takes its place.

// A '%NAME%' in a text.
struct PercentName {
  std::size_t place;  // of its first '%'
  std::string text;   // with both '%'
};

// The '%NAME%' forms of |text|, left to right: a '%', a name of at least
// one character that is neither '%' nor a blank, and a '%'. A '%' that
// closes one opens none.
std::vector<PercentName> percentNames(const std::string& text);

// A note for each '%NAME%' in the Mod Directory, Group and Con of each
// modification, once for each line of a value that holds one, at its '%'.
// |utf8|: the file is UTF-8, for the columns.
Findings checkPathVariables(
    const ModDirectorySetting& modDirectory,
    const std::vector<CheckedModification>& modifications, bool utf8);

// launch_files_check.cpp: the files that a launch of each modification needs
// or destroys, looked at from the game's folder, where the launcher runs;
// and how a Windows program's C runtime splits its command line into words,
// so that a path can be looked up as the program will see it.

// The words of |text| by the C runtime's rules: blanks (space, tab) outside
// double quotes part words; a '"' opens or closes a quoted run and is
// dropped, and "" inside one is a '"'; 2n backslashes before a '"' give n
// backslashes and the quote its meaning, 2n+1 give n and a literal '"';
// other backslashes stand for themselves. It reads characters of the
// texts' encoding, not bytes, as the program's C runtime reads its wide
// command line (or its ANSI one, lead byte by lead byte): the second byte
// of a double-byte letter is never a backslash. |endsQuoted|, if given, tells
// whether a quoted run is still open at the end, so that in a longer command
// line the word would go on.
std::vector<std::string> cRuntimeWords(const std::string& text,
                                       bool* endsQuoted = nullptr);

struct LaunchFilesCheck {
  Findings findings;
  // Whether a Mod Directory without its separator is the one cause of every
  // missing archive: its error then replaces the catalogue's warning.
  bool separatorIsCause = false;
};

// Each modification's archive ('Mod Directory' and 'Group') and con file
// ('Mod Directory' and 'Con') of |check|, relative to |gameFolder|, those of
// rejected and lost blocks too; what a launch does with the demo files
// there; and the programs that it would not find.
LaunchFilesCheck checkLaunchFiles(const std::string& gameFolder,
                                  const CatalogueCheck& check);

#endif  // AMBERSHORE_CHECKER_CHECKS_H_
