#include "checker/check_options.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseCheckOptions, ReadsTheCommandLine) {
  struct Case {
    std::vector<std::string> arguments;
    bool commands;
    bool help;
    bool version;
    const char* file;
  } cases[] = {
      {{}, false, false, false, "Ambershore.ini"},
      {{"game/Ambershore.ini"}, false, false, false, "game/Ambershore.ini"},
      {{"--commands"}, true, false, false, "Ambershore.ini"},
      {{"x.ini", "--commands"}, true, false, false, "x.ini"},
      {{"--help"}, false, true, false, "Ambershore.ini"},
      {{"-h"}, false, true, false, "Ambershore.ini"},
      {{"--version"}, false, false, true, "Ambershore.ini"},
      // "--" ends the options; a lone "-" is a name.
      {{"--", "--commands"}, false, false, false, "--commands"},
      {{"-"}, false, false, false, "-"},
  };
  for (const Case& c : cases) {
    CheckOptions options = parseCheckOptions(c.arguments);
    SCOPED_TRACE(c.file);
    EXPECT_EQ(options.problem, "");
    EXPECT_EQ(options.commands, c.commands);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.version, c.version);
    EXPECT_EQ(options.file, c.file);
  }
}

TEST(ParseCheckOptions, RefusesWhatItDoesNotKnow) {
  struct Case {
    std::vector<std::string> arguments;
    const char* problem;
  } cases[] = {
      {{"--comands"}, "unknown option '--comands'"},
      {{"-c"}, "unknown option '-c'"},
      {{"a.ini", "b.ini"}, "more than one FILE ('a.ini', 'b.ini')"},
      {{""}, "an empty FILE"},
      // A refusal wins over --help: the command line is wrong either way.
      {{"--help", "--bogus"}, "unknown option '--bogus'"},
      // The first problem is the one told.
      {{"--x", "--y"}, "unknown option '--x'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parseCheckOptions(c.arguments).problem, c.problem);
}

}  // namespace
