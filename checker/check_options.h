// The checker's command line: ambershore-check [--commands] [FILE].
#ifndef AMBERSHORE_CHECKER_CHECK_OPTIONS_H_
#define AMBERSHORE_CHECKER_CHECK_OPTIONS_H_

#include <string>
#include <vector>

// The file that the launcher reads, in the folder where it runs.
inline constexpr char kDefaultCatalogue[] = "Ambershore.ini";

struct CheckOptions {
  bool commands = false;  // --commands: also the launch's command lines
  bool help = false;
  bool version = false;
  std::string file = kDefaultCatalogue;
  std::string problem;  // why the command line is refused; empty when good
};

// Reads the arguments after the program's name. "--" ends the options, so
// that a file whose name begins with '-' can be given; a lone "-" is a file
// name too. --help and --version win over everything else but a refusal.
CheckOptions parseCheckOptions(const std::vector<std::string>& arguments);

// The one-line usage, without a line end.
const char* usageLine();

#endif  // AMBERSHORE_CHECKER_CHECK_OPTIONS_H_
