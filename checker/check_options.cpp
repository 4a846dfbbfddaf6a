#include "checker/check_options.h"

#include "foundation/game_folder.h"

namespace {

// Keeps the first problem: it is the one that is told.
void refuse(CheckOptions& options, const std::string& problem) {
  if (options.problem.empty()) options.problem = problem;
}

// Reads "--color" and "--color=WHEN"; false when |argument| is neither.
bool readColour(const std::string& argument, CheckOptions& options) {
  static const char kName[] = "--color";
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
    refuse(options,
           "'" + argument + "': --color takes 'auto', 'always' or 'never'");
  } else {
    return false;
  }
  return true;
}

// Reads "--system=windows" and "--system=posix"; false when |argument| is
// neither that nor another "--system=".
bool readSystem(const std::string& argument, CheckOptions& options) {
  static const char kName[] = "--system=";
  if (argument.compare(0, sizeof kName - 1, kName) != 0) return false;
  const std::string which = argument.substr(sizeof kName - 1);
  if (which == "windows") {
    options.scope.system = TargetSystem::kWindows;
  } else if (which == "posix") {
    options.scope.system = TargetSystem::kPosix;
  } else {
    refuse(options, "'" + argument + "': --system takes 'windows' or 'posix'");
  }
  return true;
}

// Reads "--format=FORM"; false when |argument| is no "--format=".
bool readFormat(const std::string& argument, CheckOptions& options) {
  static const char kName[] = "--format=";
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
    refuse(options, "'" + argument +
                        "': --format takes 'text', 'json', 'github' or "
                        "'sarif'");
  }
  return true;
}

}  // namespace

CheckOptions parseCheckOptions(const std::vector<std::string>& arguments) {
  CheckOptions options;
  bool optionsEnded = false;
  bool standardInput = false;
  // The options met so far, under the name that refuses a second one.
  std::vector<std::string> seen;
  auto once = [&options, &seen](const std::string& name) {
    for (const std::string& earlier : seen)
      if (earlier == name) {
        refuse(options, name + " given twice");
        return;
      }
    seen.push_back(name);
  };
  for (const std::string& argument : arguments) {
    const bool isOption =
        !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!isOption) {
      if (argument.empty()) {
        refuse(options, "an empty FILE");
      } else if (argument == kStandardInputArgument && standardInput) {
        refuse(options, "standard input ('-') given twice");
      } else {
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
    } else if (readFormat(argument, options)) {
      once("--format");
    } else if (readSystem(argument, options)) {
      once("--system");
    } else if (readColour(argument, options)) {
      once("--color");
    } else {
      refuse(options, "unknown option '" + argument + "'");
    }
  }
  // --help, --version and --list-rules answer alone: anything beside them
  // would be silently dropped.
  const char* alone = options.help        ? "--help"
                      : options.version   ? "--version"
                      : options.listRules ? "--list-rules"
                                          : nullptr;
  if (alone != nullptr && arguments.size() > 1)
    refuse(options, std::string(alone) + " takes no other argument");
  // The command lines have a place in the text and in the JSON document
  // only.
  if (options.commands && (options.format == OutputFormat::kGithub ||
                           options.format == OutputFormat::kSarif))
    refuse(options, "--commands goes with --format=text or --format=json");
  if (options.files.empty()) options.files.push_back(kConfigFileName);
  return options;
}

const char* usageLine() {
  return "usage: ambershore-check [OPTIONS] [FILE...] | --help | --version";
}
