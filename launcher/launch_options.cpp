#include "launcher/launch_options.h"

#include <cstddef>

#include "foundation/game_folder.h"

LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments) {
  LaunchOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help") {
      options.action = LaunchOptions::kHelp;
    } else if (argument == "--version") {
      options.action = LaunchOptions::kVersion;
    } else if (argument == "--restore") {
      options.action = LaunchOptions::kRestore;
    } else if (argument == "--list") {
      options.action = LaunchOptions::kList;
    } else if (argument == "--launch") {
      if (i + 1 == arguments.size()) {
        options.problem = "--launch needs the name of a modification";
      } else {
        options.action = LaunchOptions::kLaunch;
        options.name = arguments[i + 1];
      }
    } else {
      continue;
    }
    break;
  }
  return options;
}

std::string launchHelp() {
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
         "  --help         show this text\n"
         "  --version      show the version\n"
         "\n"
         "Exit status: 0 when every step of a launch did its work, 1 when\n"
         "one did not (a program that could not be started, a demo file\n"
         "that could not be moved aside or given back, another launch\n"
         "running in this folder), 2 for an unknown name or a bad command\n"
         "line.\n";
}
