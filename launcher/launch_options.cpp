/*
 * Turns the launcher's arguments into one action and a list of unknown words, and words the texts
 * about options. The parser goes through the arguments once; its helper take lets the first option
 * set the action and turns a later one into the problem. A problem does not stop the loop, so the
 * unknown words are complete whatever the result.
 */
#include "launcher/launch_options.h"

#include <cstddef>

#include "foundation/game_folder.h"

// The result must be checked before |options| is used: after "--list --restore" the action is
// still kList, and after a lone "--launch" it is kMenu.
bool parseLaunchOptions(const std::vector<std::string>& arguments,
                        LaunchOptions* options, std::string* err) {
  *options = LaunchOptions();
  std::string chosenBy;  // the option that set the action
  // The first problem is the one told; the words after it are still read,
  // so that every unknown one is said.
  std::string problem;
  // True when |option| sets the action.
  auto take = [options, &chosenBy, &problem](LaunchOptions::Action action,
                                             const std::string& option) {
    // Keeps the first problem: in "--list --help --launch" the clash stands and the missing NAME
    // is not told.
    if (!problem.empty()) return false;
    if (chosenBy.empty()) {
      options->action = action;
      chosenBy = option;
      return true;
    }
    if (chosenBy == option) {
      problem = option + " given twice";
    } else {
      problem = chosenBy + " and " + option +
                " cannot be given together; give one of them";
    }
    return false;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The short forms are told by the long name: "-h --help" is the one
    // option given twice.
    if (argument == "--help" || argument == "-h") {
      take(LaunchOptions::kHelp, "--help");
    } else if (argument == "--version" || argument == "-V") {
      take(LaunchOptions::kVersion, "--version");
    } else if (argument == "--restore") {
      take(LaunchOptions::kRestore, argument);
    } else if (argument == "--list") {
      take(LaunchOptions::kList, argument);
    } else if (argument == "--launch") {
      // Tested before take, so "--list --launch" is told as a missing NAME and not as a clash.
      if (i + 1 == arguments.size()) {
        if (problem.empty())
          problem = "--launch needs the name of a modification";
      } else {
        // A refused --launch must not touch the name: "--launch A --launch B" keeps A.
        if (take(LaunchOptions::kLaunch, argument))
          options->name = arguments[i + 1];
        // The NAME is stepped over even when take refused, or one such as "-x" would be gathered
        // as an unknown option.
        ++i;
      }
    } else if (!argument.empty() && argument[0] == '-') {
      // A lone "-" or "--" lands here too; words without a dash are dropped silently.
      options->unknown.push_back(argument);
    }
  }
  if (problem.empty()) return true;
  *err = problem;
  return false;
}

std::string unknownOptionLine(const std::string& option) {
  return "ambershore: unknown option '" + option +
         "' ignored; ambershore --help lists the options";
}

std::string launchHelp() {
  // Starts as a std::string because + cannot join two C string literals.
  return std::string(
             "usage: ambershore [--launch NAME | --list | --restore | --help | "
             "--version]\n"
             "\n"
             "Run in the game's folder. Without an option it shows the\n"
             "modifications that ") +
         kConfigFileName +
         " lists and launches the\n"
         "one chosen; Ctrl-C or the end of input leaves the menu.\n"
         "\n"
         "  --launch NAME  launch the modification named NAME (letter case\n"
         "                 aside) without the menu\n"
         "  --list         show the modifications' names, one per line\n"
         "  --restore      give back the game's demo files that a launch\n"
         "                 ended by force left aside, launching nothing\n"
         "  -h, --help     show this text\n"
         "  -V, --version  show the version\n"
         "\n"
         "Exit status: 0 when every step of a launch did its work, 1 when\n"
         "one did not (a program that could not be started, a demo file\n"
         "that could not be moved aside or given back, another launch\n"
         "running in this folder), 2 for an unknown name or a bad command\n"
         "line.\n";
}
