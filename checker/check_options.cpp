#include "checker/check_options.h"

CheckOptions parseCheckOptions(const std::vector<std::string>& arguments) {
  CheckOptions options;
  bool fileGiven = false;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    const bool isOption =
        !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (isOption) {
      if (argument == "--") {
        optionsEnded = true;
      } else if (argument == "--commands") {
        options.commands = true;
      } else if (argument == "--help" || argument == "-h") {
        options.help = true;
      } else if (argument == "--version") {
        options.version = true;
      } else if (options.problem.empty()) {
        options.problem = "unknown option '" + argument + "'";
      }
      continue;
    }
    if (fileGiven) {
      if (options.problem.empty())
        options.problem =
            "more than one FILE ('" + options.file + "', '" + argument + "')";
      continue;
    }
    if (argument.empty()) {
      if (options.problem.empty()) options.problem = "an empty FILE";
      continue;
    }
    options.file = argument;
    fileGiven = true;
  }
  return options;
}

const char* usageLine() {
  return "usage: ambershore-check [--commands] [FILE] | --help | --version";
}
