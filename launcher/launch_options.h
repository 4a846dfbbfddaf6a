// The launcher's command line. Without arguments it shows the menu, as it
// always has; a few options do one thing each, and any other argument is
// ignored, as every argument used to be.
#ifndef AMBERSHORE_LAUNCHER_LAUNCH_OPTIONS_H_
#define AMBERSHORE_LAUNCHER_LAUNCH_OPTIONS_H_

#include <string>
#include <vector>

struct LaunchOptions {
  enum Action {
    kMenu,     // no option: the menu, then the launch of the choice
    kHelp,     // --help
    kVersion,  // --version
    kRestore,  // --restore: an interrupted launch's clean-up, nothing more
    kList,     // --list: the modifications' names
    kLaunch,   // --launch NAME: the modification NAME, without the menu
  };
  Action action = kMenu;
  std::string name;     // kLaunch: the name asked for
  std::string problem;  // why the command line is refused; empty when good
};

// Reads the arguments after the program's name. The first of the options
// above decides; the argument after --launch is its NAME, whatever it
// looks like. A --launch without a NAME is refused.
LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments);

// The text of --help, ending with a line end.
std::string launchHelp();

#endif  // AMBERSHORE_LAUNCHER_LAUNCH_OPTIONS_H_
