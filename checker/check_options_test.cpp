/*
 * Feeds argument lists to parseCheckOptions and compares the filled CheckOptions, or the exact
 * wording of a refusal, with what a table row expects. The helper goodOptions demands success and
 * hands back the options, while refusal hands back the error text. Both start from a fresh
 * CheckOptions and an empty error string, so no row depends on an earlier one. The last test goes
 * one step further and asks the parsed choice which findings it would tell.
 */
#include "checker/check_options.h"

#include <gtest/gtest.h>

namespace {

// The options that |arguments| give, which must be good.
CheckOptions goodOptions(const std::vector<std::string>& arguments) {
  CheckOptions options;
  std::string err;
  // An EXPECT and not an ASSERT, because ASSERT_TRUE returns without a value and so does not
  // compile in a function that returns one. After a failure the options still go back to the
  // caller, whose own comparisons then run too.
  EXPECT_TRUE(parseCheckOptions(arguments, &options, &err)) << err;
  // The string starts empty, so this catches a parse that reports success and yet leaves a message
  // behind.
  EXPECT_EQ(err, "");
  return options;
}

// Why |arguments| are refused; empty when they are not.
std::string refusal(const std::vector<std::string>& arguments) {
  CheckOptions options;
  std::string err;
  const bool good = parseCheckOptions(arguments, &options, &err);
  // Ties the two results together: success goes with an empty message, failure with a non-empty
  // one. That is what lets a caller read an empty return as "accepted".
  EXPECT_EQ(good, err.empty()) << err;
  return err;
}

// Rows without --system expect kHostSystem instead of a named system, so the default is tested
// without tying the table to one platform. The last row gives both options, to show that neither
// disturbs the other.
TEST(ParseCheckOptions, ReadsTheScopeOfTheCheck) {
  struct Case {
    std::vector<std::string> arguments;
    TargetSystem system;
    bool lookInFolder;
  } const cases[] = {
      {{}, kHostSystem, true},
      {{"--system=windows"}, TargetSystem::kWindows, true},
      {{"--system=posix", "a.ini"}, TargetSystem::kPosix, true},
      {{"--no-folder"}, kHostSystem, false},
      {{"--no-folder", "--system=windows"}, TargetSystem::kWindows, false},
  };
  for (const Case& c : cases) {
    const CheckOptions options = goodOptions(c.arguments);
    // The argument count printed on a failure narrows down the row: 0 is the first, 1 the second
    // or fourth, 2 the third or fifth.
    EXPECT_EQ(options.scope.system, c.system) << c.arguments.size();
    EXPECT_EQ(options.scope.lookInFolder, c.lookInFolder) << c.arguments.size();
  }
}

// Each row states all five results, so an option that also changes a field it has no business with
// fails its row. For example, --commands must set commands and leave help, version and colour at
// their defaults. A bare --color must give the same as --color=always.
TEST(ParseCheckOptions, ReadsTheCommandLine) {
  using Files = std::vector<std::string>;
  struct Case {
    std::vector<std::string> arguments;
    bool commands;
    bool help;
    bool version;
    ColourWhen colour;
    // The files in the order given, with the options between them taken out: "x.ini --commands
    // y.ini" gives x.ini, y.ini. Without any FILE the default name is expected, even beside --help
    // or --version.
    Files files;
  } cases[] = {
      {{}, false, false, false, ColourWhen::kAuto, {"Ambershore.ini"}},
      {{"game/Ambershore.ini"},
       false,
       false,
       false,
       ColourWhen::kAuto,
       {"game/Ambershore.ini"}},
      {{"--commands"},
       true,
       false,
       false,
       ColourWhen::kAuto,
       {"Ambershore.ini"}},
      {{"x.ini", "--commands", "y.ini"},
       true,
       false,
       false,
       ColourWhen::kAuto,
       {"x.ini", "y.ini"}},
      {{"--help"}, false, true, false, ColourWhen::kAuto, {"Ambershore.ini"}},
      {{"-h"}, false, true, false, ColourWhen::kAuto, {"Ambershore.ini"}},
      {{"--version"},
       false,
       false,
       true,
       ColourWhen::kAuto,
       {"Ambershore.ini"}},
      {{"-V"}, false, false, true, ColourWhen::kAuto, {"Ambershore.ini"}},
      {{"--color=always"},
       false,
       false,
       false,
       ColourWhen::kAlways,
       {"Ambershore.ini"}},
      {{"--color"},
       false,
       false,
       false,
       ColourWhen::kAlways,
       {"Ambershore.ini"}},
      {{"--color=never", "a"}, false, false, false, ColourWhen::kNever, {"a"}},
      {{"--color=auto"},
       false,
       false,
       false,
       ColourWhen::kAuto,
       {"Ambershore.ini"}},
      // "--" ends the options; a lone "-" is standard input.
      {{"--", "--commands", "-"},
       false,
       false,
       false,
       ColourWhen::kAuto,
       {"--commands", "-"}},
      {{"-", "a.ini"}, false, false, false, ColourWhen::kAuto, {"-", "a.ini"}},
      // The same file twice is checked twice.
      {{"a.ini", "a.ini"},
       false,
       false,
       false,
       ColourWhen::kAuto,
       {"a.ini", "a.ini"}},
  };
  for (const Case& c : cases) {
    // Indexing is valid because every row expects at least one file; a new row with an empty list
    // would read past its end here.
    SCOPED_TRACE(c.files[0]);
    const CheckOptions options = goodOptions(c.arguments);
    EXPECT_EQ(options.commands, c.commands);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.version, c.version);
    EXPECT_EQ(options.colour, c.colour);
    EXPECT_EQ(options.files, c.files);
  }
}

// Compares whole messages, so a change of wording in the parser needs the same change here.
// Several rows also fix which complaint wins: "--help -h" is told as given twice, not as --help
// having company, and the short form is reported under its long name.
TEST(ParseCheckOptions, RefusesWhatItDoesNotKnowOrDoesNotTake) {
  struct Case {
    std::vector<std::string> arguments;
    const char* problem;
  } cases[] = {
      {{"--comands"}, "unknown option '--comands'"},
      {{"-c"}, "unknown option '-c'"},
      // -v is not --version: many programs take it for --verbose.
      {{"-v"}, "unknown option '-v'"},
      {{"-H"}, "unknown option '-H'"},
      {{"--commands=yes"}, "unknown option '--commands=yes'"},
      {{"--colour"}, "unknown option '--colour'"},
      {{"--color=sometimes"},
       "'--color=sometimes': --color takes 'auto', 'always' or 'never'"},
      {{""}, "an empty FILE"},
      {{"-", "a.ini", "-"}, "standard input ('-') given twice"},
      // An option once only, even where a second would change nothing.
      {{"--commands", "--commands"}, "--commands given twice"},
      {{"--color=never", "--color=always"}, "--color given twice"},
      {{"--help", "-h"}, "--help given twice"},
      {{"-V", "--version"}, "--version given twice"},
      // --help and --version take nothing beside them.
      {{"--help", "x"}, "--help takes no other argument"},
      {{"--version", "--commands"}, "--version takes no other argument"},
      {{"-V", "x"}, "--version takes no other argument"},
      {{"--help", "--version"}, "--help takes no other argument"},
      {{"--list-rules", "Ambershore.ini"},
       "--list-rules takes no other argument but --format"},
      {{"--list-rules", "--strict"},
       "--list-rules takes no other argument but --format"},
      {{"--list-rules", "--format=sarif"},
       "--list-rules goes with --format=text or --format=json"},
      {{"--format=github", "--list-rules"},
       "--list-rules goes with --format=text or --format=json"},
      // A rule's name, misspelt or unknown, is refused with the nearest.
      {{"--disable=unknown-kye"},
       "'--disable=unknown-kye': no rule is named 'unknown-kye'; did you "
       "mean 'unknown-key'?"},
      {{"--enable=long-line,missing-archve"},
       "'--enable=long-line,missing-archve': no rule is named "
       "'missing-archve'; did you mean 'missing-archive'?"},
      {{"--disable=everything"},
       "'--disable=everything': no rule is named 'everything'; --list-rules "
       "lists them"},
      {{"--disable="}, "'--disable=': an empty rule name"},
      {{"--enable=long-line,"}, "'--enable=long-line,': an empty rule name"},
      {{"--disable"}, "unknown option '--disable'"},
      {{"--severity=info"},
       "'--severity=info': --severity takes 'error', 'warning' or 'note'"},
      {{"--severity=error", "--severity=note"}, "--severity given twice"},
      {{"--strict", "--strict"}, "--strict given twice"},
      {{"--system=dos"}, "'--system=dos': --system takes 'windows' or 'posix'"},
      {{"--system="}, "'--system=': --system takes 'windows' or 'posix'"},
      {{"--system"}, "unknown option '--system'"},
      {{"--system=posix", "--system=windows"}, "--system given twice"},
      {{"--no-folder", "--no-folder"}, "--no-folder given twice"},
      {{"--format=xml"},
       "'--format=xml': --format takes 'text', 'json', 'github' or 'sarif'"},
      {{"--format=json", "--format=text"}, "--format given twice"},
      // The command lines have no place in an annotation or a SARIF log.
      {{"--format=github", "--commands"},
       "--commands goes with --format=text or --format=json"},
      {{"--commands", "--format=sarif"},
       "--commands goes with --format=text or --format=json"},
      // A refusal wins over --help: the command line is wrong either way.
      {{"--help", "--bogus"}, "unknown option '--bogus'"},
      // The first problem is the one told.
      {{"--x", "--y"}, "unknown option '--x'"},
  };
  // refusal returns a std::string, so this compares the characters and not the pointers. Arguments
  // that were wrongly accepted give "", which no row expects, so they fail as well.
  for (const Case& c : cases) EXPECT_EQ(refusal(c.arguments), c.problem);
}

// Checks the filter by rule and the filter by severity, alone and together. A finding must pass
// both: with "--severity=warning --enable=unread-section" the list leaves only the note, the
// severity then rules the note out, and nothing is told.
TEST(ParseCheckOptions, ChoosesTheRulesAndTheSeverityTold) {
  // Three findings that differ in both severity and rule, so that each row's three answers show
  // which filter let a finding through. --severity=warning drops just the note, while
  // --disable=long-line drops just the warning.
  const Finding longLine{3, 1, Severity::kWarning, Rule::kLongLine, ""};
  const Finding missing{4, 1, Severity::kError, Rule::kMissingArchive, ""};
  const Finding note{5, 1, Severity::kNote, Rule::kUnreadSection, ""};
  struct Case {
    std::vector<std::string> arguments;
    // Whether the finding of the same name above is expected to be told.
    bool longLine, missing, note;
  } const cases[] = {
      {{}, true, true, true},
      {{"--disable=long-line"}, false, true, true},
      {{"--disable=long-line,unread-section"}, false, true, false},
      // The lists add up.
      {{"--disable=long-line", "--disable=missing-archive"},
       false,
       false,
       true},
      {{"--enable=missing-archive"}, false, true, false},
      {{"--enable=missing-archive", "--enable=long-line"}, true, true, false},
      // --disable takes away from what --enable names.
      {{"--enable=missing-archive,long-line", "--disable=long-line"},
       false,
       true,
       false},
      {{"--severity=note"}, true, true, true},
      {{"--severity=warning"}, true, true, false},
      {{"--severity=error"}, false, true, false},
      {{"--severity=warning", "--enable=unread-section"}, false, false, false},
  };
  for (const Case& c : cases) {
    // The first row has no arguments, so taking arguments[0] without the test would read outside
    // the vector.
    SCOPED_TRACE(c.arguments.empty() ? "" : c.arguments[0]);
    const CheckOptions options = goodOptions(c.arguments);
    EXPECT_EQ(options.choice.tells(longLine), c.longLine);
    EXPECT_EQ(options.choice.tells(missing), c.missing);
    EXPECT_EQ(options.choice.tells(note), c.note);
  }
  // --strict is checked apart from the table because it is a field of its own and not part of the
  // choice of findings.
  EXPECT_FALSE(goodOptions({}).strict);
  EXPECT_TRUE(goodOptions({"--strict", "a.ini"}).strict);
  // The accepted counterpart of the --list-rules rows in the refusal table: json may stand beside
  // it, where sarif and github may not.
  EXPECT_EQ(refusal({"--list-rules", "--format=json"}), "");
}

}  // namespace
