/*
 * Turns the checker's arguments into a CheckOptions and decides, through RuleChoice::tells, which
 * findings are told. parseCheckOptions takes the arguments in order and offers those it does not
 * match by name to the read... helpers. A helper gives true once it recognises its option, even if
 * the value is refused, so true does not mean valid. Problems go to one string that keeps the
 * first, and parsing carries on to the end. Rules about options that exclude one another are
 * checked after the loop, when all of them are known.
 */
#include "checker/check_options.h"

#include <algorithm>

#include "foundation/game_folder.h"
#include "foundation/nearest_name.h"

namespace {

// Keeps the first problem: it is the one that is told.
void refuse(std::string& problem, const std::string& why) {
  // An empty |problem| means success to parseCheckOptions, so |why| must never be empty.
  if (problem.empty()) problem = why;
}

// Reads "--color" and "--color=WHEN"; false when |argument| is neither.
bool readColour(const std::string& argument, CheckOptions& options,
                std::string& problem) {
  static const char kName[] = "--color";
  // The size without the closing zero is the prefix length, 7 here. compare stops at the end of a
  // shorter argument, so "--col" is simply unequal.
  if (argument.compare(0, sizeof kName - 1, kName) != 0) return false;
  const std::string rest = argument.substr(sizeof kName - 1);
  // A bare --color asks for colour, as it does of the compilers.
  if (rest.empty() || rest == "=always") {
    options.colour = ColourWhen::kAlways;
  } else if (rest == "=auto") {
    options.colour = ColourWhen::kAuto;
  } else if (rest == "=never") {
    options.colour = ColourWhen::kNever;
  } else if (rest[0] == '=') {
    // Reached by "--color=" with nothing after it as well as by an unknown word.
    refuse(problem,
           "'" + argument + "': --color takes 'auto', 'always' or 'never'");
  } else {
    // Something like "--colors" only shares the prefix, so it is left to be told as an unknown
    // option.
    return false;
  }
  return true;
}

// Reads "--system=windows" and "--system=posix"; false when |argument| is
// neither that nor another "--system=".
bool readSystem(const std::string& argument, CheckOptions& options,
                std::string& problem) {
  static const char kName[] = "--system=";
  if (argument.compare(0, sizeof kName - 1, kName) != 0) return false;
  const std::string which = argument.substr(sizeof kName - 1);
  if (which == "windows") {
    options.scope.system = TargetSystem::kWindows;
  } else if (which == "posix") {
    options.scope.system = TargetSystem::kPosix;
  } else {
    refuse(problem, "'" + argument + "': --system takes 'windows' or 'posix'");
  }
  // Also true after a refusal: the argument was this option, and no other reader should see it.
  return true;
}

// Reads "--format=FORM"; false when |argument| is no "--format=".
bool readFormat(const std::string& argument, CheckOptions& options,
                std::string& problem) {
  static const char kName[] = "--format=";
  // The '=' is part of the prefix, so a bare "--format" is not taken here and ends as an unknown
  // option.
  if (argument.compare(0, sizeof kName - 1, kName) != 0) return false;
  const std::string form = argument.substr(sizeof kName - 1);
  if (form == "text") {
    options.format = OutputFormat::kText;
  } else if (form == "json") {
    options.format = OutputFormat::kJson;
  } else if (form == "github") {
    options.format = OutputFormat::kGithub;
  } else if (form == "sarif") {
    options.format = OutputFormat::kSarif;
  } else {
    refuse(problem, "'" + argument +
                        "': --format takes 'text', 'json', 'github' or "
                        "'sarif'");
  }
  return true;
}

// Reads "--enable=RULES" and "--disable=RULES" (names parted by ','); false
// when |argument| is neither.
bool readRuleList(const std::string& argument, CheckOptions& options,
                  std::string& problem) {
  static const char kEnable[] = "--enable=";
  static const char kDisable[] = "--disable=";
  // Points at the list that the names are added to, so that one loop serves both options.
  std::vector<Rule>* rules = nullptr;
  std::size_t start = 0;
  if (argument.compare(0, sizeof kEnable - 1, kEnable) == 0) {
    rules = &options.choice.enabled;
    start = sizeof kEnable - 1;
  } else if (argument.compare(0, sizeof kDisable - 1, kDisable) == 0) {
    rules = &options.choice.disabled;
    start = sizeof kDisable - 1;
  } else {
    return false;
  }
  // Names of all the rules, for nearestName to pick a suggestion from.
  std::vector<const char*> names;
  std::size_t count = 0;
  const RuleInfo* all = allRules(&count);
  for (std::size_t i = 0; i < count; ++i) names.push_back(all[i].name);
  for (;;) {
    // Without a further comma find gives npos, which min turns into the argument's end. For
    // "--enable=a,b" start is 9 and comma 10, giving "a"; then start is 11 and comma 12, the size,
    // giving "b" and the end of the loop.
    const std::size_t comma =
        std::min(argument.find(',', start), argument.size());
    const std::string name = argument.substr(start, comma - start);
    // Catches "--enable=", a doubled comma and a trailing one: after "a," start equals the size,
    // and substr gives an empty name there.
    if (name.empty()) {
      refuse(problem, "'" + argument + "': an empty rule name");
    } else if (const RuleInfo* rule = ruleNamed(name)) {
      // A rule named twice is stored twice, which changes nothing, as tells() only asks whether it
      // is in the list.
      rules->push_back(rule->rule);
    } else if (const char* nearest = nearestName(name, names)) {
      refuse(problem, "'" + argument + "': no rule is named '" + name +
                          "'; did you mean '" + nearest + "'?");
    } else {
      refuse(problem, "'" + argument + "': no rule is named '" + name +
                          "'; --list-rules lists them");
    }
    if (comma == argument.size()) break;
    start = comma + 1;
  }
  return true;
}

// Reads "--severity=WORD"; false when |argument| is no "--severity=".
bool readSeverity(const std::string& argument, CheckOptions& options,
                  std::string& problem) {
  static const char kName[] = "--severity=";
  if (argument.compare(0, sizeof kName - 1, kName) != 0) return false;
  const std::string word = argument.substr(sizeof kName - 1);
  if (word == "error") {
    options.choice.least = Severity::kError;
  } else if (word == "warning") {
    options.choice.least = Severity::kWarning;
  } else if (word == "note") {
    options.choice.least = Severity::kNote;
  } else {
    refuse(problem,
           "'" + argument + "': --severity takes 'error', 'warning' or 'note'");
  }
  return true;
}

}  // namespace

// A finding has to pass all three filters. With |least| at kWarning a note is dropped, while
// errors and warnings go on to the lists.
bool RuleChoice::tells(const Finding& finding) const {
  auto named = [&finding](const std::vector<Rule>& rules) {
    return std::find(rules.begin(), rules.end(), finding.rule) != rules.end();
  };
  // Severity grows from error to note.
  if (finding.severity > least) return false;
  if (!enabled.empty() && !named(enabled)) return false;
  // Checked last, so a rule that is both enabled and disabled is not told.
  return !named(disabled);
}

bool parseCheckOptions(const std::vector<std::string>& arguments,
                       CheckOptions* read, std::string* err) {
  CheckOptions& options = *read;
  // Starts from the defaults, so nothing from an earlier use of the same object remains, its lists
  // included.
  options = CheckOptions();
  std::string problem;
  bool optionsEnded = false;
  bool standardInput = false;
  // The options met so far, under the name that refuses a second one.
  std::vector<std::string> seen;
  // Called with one fixed name for all spellings of an option: "-h --help" is told as "--help
  // given twice", and so is "--color" beside "--color=never" under its own name. The second value
  // has already been stored by then, but the parse fails.
  auto once = [&problem, &seen](const std::string& name) {
    for (const std::string& earlier : seen)
      if (earlier == name) {
        refuse(problem, name + " given twice");
        return;
      }
    seen.push_back(name);
  };
  for (const std::string& argument : arguments) {
    // The size test keeps a lone "-" among the files. Once "--" has been met, everything counts as
    // a file, even "--strict" or another "--".
    const bool isOption =
        !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!isOption) {
      if (argument.empty()) {
        refuse(problem, "an empty FILE");
      } else if (argument == kStandardInputArgument && standardInput) {
        refuse(problem, "standard input ('-') given twice");
      } else {
        // Stays true once "-" has been seen. Ordinary files are not compared, so the same path may
        // be listed twice.
        standardInput = standardInput || argument == kStandardInputArgument;
        options.files.push_back(argument);
      }
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--commands") {
      once("--commands");
      options.commands = true;
    } else if (argument == "--help" || argument == "-h") {
      once("--help");
      options.help = true;
    } else if (argument == "--version" || argument == "-V") {
      once("--version");
      options.version = true;
    } else if (argument == "--list-rules") {
      once("--list-rules");
      options.listRules = true;
    } else if (argument == "--no-folder") {
      once("--no-folder");
      options.scope.lookInFolder = false;
    } else if (argument == "--strict") {
      once("--strict");
      options.strict = true;
    } else if (readRuleList(argument, options, problem)) {
      // The lists add up, as a long one can be given in parts.
    } else if (readSeverity(argument, options, problem)) {
      once("--severity");
    } else if (readFormat(argument, options, problem)) {
      once("--format");
    } else if (readSystem(argument, options, problem)) {
      once("--system");
    } else if (readColour(argument, options, problem)) {
      once("--color");
    } else {
      refuse(problem, "unknown option '" + argument + "'");
    }
  }
  // --help and --version answer alone, and --list-rules in the form asked:
  // anything else beside them would be silently dropped.
  const char* alone = options.help      ? "--help"
                      : options.version ? "--version"
                                        : nullptr;
  // Counts the raw arguments, so a file or a bare "--" beside --help is refused too.
  if (alone != nullptr && arguments.size() > 1)
    refuse(problem, std::string(alone) + " takes no other argument");
  if (options.listRules && alone == nullptr) {
    // Looks at the arguments and not at |options|, where "--severity=note" could not be told from
    // the default. The 9 is the length of "--format=".
    for (const std::string& argument : arguments)
      if (argument != "--list-rules" &&
          argument.compare(0, 9, "--format=") != 0)
        refuse(problem, "--list-rules takes no other argument but --format");
    if (options.format == OutputFormat::kGithub ||
        options.format == OutputFormat::kSarif)
      refuse(problem, "--list-rules goes with --format=text or --format=json");
  }
  // The command lines have a place in the text and in the JSON document
  // only.
  if (options.commands && (options.format == OutputFormat::kGithub ||
                           options.format == OutputFormat::kSarif))
    refuse(problem, "--commands goes with --format=text or --format=json");
  // Done even when the parse fails or only help is asked for, so that |files| is never empty.
  if (options.files.empty()) options.files.push_back(kConfigFileName);
  // On success |err| is left untouched; on failure |read| still holds whatever was stored, which
  // is not a usable set of options.
  if (problem.empty()) return true;
  *err = problem;
  return false;
}

// A string literal, valid for the whole run, which the caller must not free.
const char* usageLine() {
  return "usage: ambershore-check [OPTIONS] [FILE...] | --list-rules | --help "
         "| --version";
}
