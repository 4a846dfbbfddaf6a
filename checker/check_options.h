// The checker's command line: ambershore-check [OPTIONS] [FILE...].
#ifndef AMBERSHORE_CHECKER_CHECK_OPTIONS_H_
#define AMBERSHORE_CHECKER_CHECK_OPTIONS_H_

#include <string>
#include <vector>

#include "checker/catalogue_check.h"
#include "checker/findings.h"
#include "checker/report_formats.h"

// The FILE that stands for standard input.
inline constexpr char kStandardInputArgument[] = "-";

// When the severity words are coloured.
enum class ColourWhen { kAuto, kAlways, kNever };

// Which findings are told: --enable names the only rules told (none named:
// every rule), --disable takes rules away, and --severity=WORD leaves out
// what is less severe than WORD. What is not told counts for nothing.
struct RuleChoice {
  std::vector<Rule> enabled;  // empty: every rule
  std::vector<Rule> disabled;
  Severity least = Severity::kNote;

  bool tells(const Finding& finding) const;
};

struct CheckOptions {
  bool commands = false;  // --commands: also the launch's command lines
  bool help = false;
  bool version = false;
  bool listRules = false;  // --list-rules: each rule's name, severity, sense
  ColourWhen colour = ColourWhen::kAuto;
  CheckScope scope;  // --system=windows|posix, --no-folder
  OutputFormat format = OutputFormat::kText;  // --format=FORM
  RuleChoice choice;                          // --enable, --disable, --severity
  bool strict = false;             // --strict: a warning sets the status too
  std::vector<std::string> files;  // never empty: the default is the
                                   // configuration file
};

// Reads the arguments after the program's name into |options|. "--" ends
// the options, so that a file whose name begins with '-' can be given; a
// lone "-" is standard input. Gives false, with why in |err|, for an option
// given twice (but --enable and --disable, whose lists add up), --help or
// --version beside any other argument, --list-rules beside any but
// --format=text|json, a name that is no rule's, and standard input named
// twice.
bool parseCheckOptions(const std::vector<std::string>& arguments,
                       CheckOptions* options, std::string* err);

// The one-line usage, without a line end.
const char* usageLine();

#endif  // AMBERSHORE_CHECKER_CHECK_OPTIONS_H_
