#include "launcher/launch_options.h"

#include <gtest/gtest.h>

namespace {

TEST(LaunchOptions, TheFirstOptionDecidesAndOtherWordsAreIgnored) {
  struct Case {
    std::vector<std::string> arguments;
    LaunchOptions::Action action;
    const char* name;
  } cases[] = {
      {{}, LaunchOptions::kMenu, ""},
      {{"whatever", "-x", "--launchx", "--LIST"}, LaunchOptions::kMenu, ""},
      {{"--help"}, LaunchOptions::kHelp, ""},
      {{"x", "--version", "--help"}, LaunchOptions::kVersion, ""},
      {{"--restore"}, LaunchOptions::kRestore, ""},
      {{"--list", "--launch", "A"}, LaunchOptions::kList, ""},
      {{"--launch", "Night Shift"}, LaunchOptions::kLaunch, "Night Shift"},
      // The word after --launch is the name, whatever it looks like.
      {{"--launch", "--list"}, LaunchOptions::kLaunch, "--list"},
      {{"--launch", ""}, LaunchOptions::kLaunch, ""},
  };
  for (const Case& c : cases) {
    const LaunchOptions options = parseLaunchOptions(c.arguments);
    const std::string shown =
        c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(options.action, c.action) << shown;
    EXPECT_EQ(options.name, c.name) << shown;
    EXPECT_EQ(options.problem, "") << shown;
  }
}

TEST(LaunchOptions, LaunchWithoutANameIsRefused) {
  const LaunchOptions options = parseLaunchOptions({"x", "--launch"});
  EXPECT_EQ(options.problem, "--launch needs the name of a modification");
}

}  // namespace
