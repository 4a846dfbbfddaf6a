#include "launcher/launch_options.h"

#include <gtest/gtest.h>

namespace {

TEST(LaunchOptions, OneOptionDecidesAndOtherWordsAreIgnored) {
  struct Case {
    std::vector<std::string> arguments;
    LaunchOptions::Action action;
    const char* name;
    std::vector<std::string> unknown;
  } cases[] = {
      {{}, LaunchOptions::kMenu, "", {}},
      // A shortcut with words of its own after the launcher's name.
      {{"whatever", "x y"}, LaunchOptions::kMenu, "", {}},
      {{"--lauch", "Night Shift", "-x", "--LIST", "-", "--"},
       LaunchOptions::kMenu,
       "",
       {"--lauch", "-x", "--LIST", "-", "--"}},
      {{"--help"}, LaunchOptions::kHelp, "", {}},
      {{"-h"}, LaunchOptions::kHelp, "", {}},
      {{"x", "--version"}, LaunchOptions::kVersion, "", {}},
      // -v is not --version: many programs take it for --verbose.
      {{"-V", "-v", "-H"}, LaunchOptions::kVersion, "", {"-v", "-H"}},
      {{"--restore", "-v"}, LaunchOptions::kRestore, "", {"-v"}},
      {{"--list"}, LaunchOptions::kList, "", {}},
      {{"--launch", "Night Shift"}, LaunchOptions::kLaunch, "Night Shift", {}},
      // The word after --launch is the name, whatever it looks like.
      {{"--launch", "--list"}, LaunchOptions::kLaunch, "--list", {}},
      {{"--launch", "-x", "--y"}, LaunchOptions::kLaunch, "-x", {"--y"}},
      {{"--launch", ""}, LaunchOptions::kLaunch, "", {}},
  };
  for (const Case& c : cases) {
    // What a former read left must not show through.
    LaunchOptions options;
    options.action = LaunchOptions::kRestore;
    options.name = "left over";
    options.unknown = {"--left-over"};
    std::string err;
    const std::string shown =
        c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_TRUE(parseLaunchOptions(c.arguments, &options, &err)) << shown;
    EXPECT_EQ(options.action, c.action) << shown;
    EXPECT_EQ(options.name, c.name) << shown;
    EXPECT_EQ(options.unknown, c.unknown) << shown;
    EXPECT_EQ(err, "") << shown;
  }
}

TEST(LaunchOptions, RefusesWhatWouldLeaveAnOptionUndone) {
  struct Case {
    std::vector<std::string> arguments;
    const char* problem;
    std::vector<std::string> unknown = {};
  } cases[] = {
      {{"x", "--launch"}, "--launch needs the name of a modification"},
      {{"--list", "--restore"},
       "--list and --restore cannot be given together; give one of them"},
      {{"--launch", "X", "--list"},
       "--launch and --list cannot be given together; give one of them"},
      {{"x", "--version", "--help"},
       "--version and --help cannot be given together; give one of them"},
      {{"--list", "--list"}, "--list given twice"},
      // A short form is its option: told by the long name.
      {{"-h", "--help"}, "--help given twice"},
      {{"-V", "-V"}, "--version given twice"},
      {{"--list", "-h"},
       "--list and --help cannot be given together; give one of them"},
      {{"--launch", "A", "--launch", "B"}, "--launch given twice"},
      // The first problem is the one told.
      {{"--list", "--help", "--launch"},
       "--list and --help cannot be given together; give one of them"},
      {{"--list", "--launch"}, "--launch needs the name of a modification"},
      // The unknown words, before the problem and after it, are still
      // gathered, for each to be said.
      {{"-x", "--list", "--list", "--y"}, "--list given twice", {"-x", "--y"}},
  };
  for (const Case& c : cases) {
    LaunchOptions options;
    std::string err;
    const std::string shown = c.arguments.front() + " " + c.arguments.back();
    EXPECT_FALSE(parseLaunchOptions(c.arguments, &options, &err)) << shown;
    EXPECT_EQ(err, c.problem) << shown;
    EXPECT_EQ(options.unknown, c.unknown) << shown;
  }
}

}  // namespace
