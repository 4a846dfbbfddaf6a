// The launcher's command line. Without arguments it shows the menu; a few
// options do one thing each, and any other argument is ignored. A word that
// looks like an option and is none is ignored too, but said: it is most
// likely a typing error.
#ifndef AMBERSHORE_LAUNCHER_LAUNCH_OPTIONS_H_
#define AMBERSHORE_LAUNCHER_LAUNCH_OPTIONS_H_

#include <string>
#include <vector>

struct LaunchOptions {
  enum Action {
    kMenu,     // no option: the menu, then the launch of the choice
    kHelp,     // --help or -h
    kVersion,  // --version or -V
    kRestore,  // --restore: an interrupted launch's clean-up, nothing more
    kList,     // --list: the modifications' names
    kLaunch,   // --launch NAME: the modification NAME, without the menu
  };
  Action action = kMenu;
  std::string name;  // kLaunch: the name asked for
  // The words that begin with '-' and are no option, in their order.
  std::vector<std::string> unknown;
};

// Reads the arguments after the program's name into |options|; the one
// after --launch is its NAME, whatever it looks like. Gives false, with why
// in |err|, for a --launch without a NAME or more than one of the options
// above (one would be left undone); |unknown| is filled either way.
bool parseLaunchOptions(const std::vector<std::string>& arguments,
                        LaunchOptions* options, std::string* err);

// The line, without its line end, that says the unknown |option| is
// ignored.
std::string unknownOptionLine(const std::string& option);

// The text of --help, ending with a line end.
std::string launchHelp();

#endif  // AMBERSHORE_LAUNCHER_LAUNCH_OPTIONS_H_
