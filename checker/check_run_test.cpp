/*
 * Runs the checker's entry point with its output caught in strings and checks the exit status, the
 * text and the colouring. The tests that need an error name a file in a folder that is not there,
 * so no catalogue has to be on disk. Their comparisons stop before the system's own reason for the
 * failure, whose wording differs between systems.
 */
#include "checker/check_run.h"

#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Both streams end with this call, so their text is copied into the outcome.
Outcome run(const std::vector<std::string>& arguments, bool terminal = false) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = runCheck(arguments, out, err, terminal);
  return {status, out.str(), err.str()};
}

// Sets NO_COLOR to |value|, or removes it for null.
void setNoColour(const char* value) {
#ifdef _WIN32
  // _putenv_s removes the variable when the value is empty, so on Windows null and "" come to the
  // same.
  _putenv_s("NO_COLOR", value == nullptr ? "" : value);
#else
  if (value == nullptr)
    unsetenv("NO_COLOR");
  else
    setenv("NO_COLOR", value, 1);
#endif
}

TEST(RunCheck, ABadCommandLineGivesStatus2AndTheUsageOnStandardError) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--bogus"},
        std::vector<std::string>{"--commands", "--commands"},
        std::vector<std::string>{"--version", "-x"}}) {
    Outcome r = run(arguments);
    EXPECT_EQ(r.status, kStatusUsage);
    EXPECT_EQ(r.out, "");
    // The line break before "usage" requires some text ahead of it, on a line of its own.
    EXPECT_NE(r.err.find("\nusage: ambershore-check [OPTIONS] [FILE...]"),
              std::string::npos)
        << r.err;
  }
}

TEST(RunCheck, VersionComesFromTheProject) {
  Outcome r = run({"--version"});
  EXPECT_EQ(r.status, kStatusClean);
  EXPECT_EQ(r.out,
            std::string("ambershore-check ") + AMBERSHORE_VERSION + "\n");
  EXPECT_EQ(r.err, "");
}

TEST(RunCheck, AFileThatCannotBeOpenedIsAnErrorAndTheSummarySaysSo) {
  Outcome r = run({"no such folder/x.ini"});
  EXPECT_EQ(r.status, kStatusErrors);
  EXPECT_EQ(
      r.out.rfind("no such folder/x.ini: error: cannot open the file: ", 0), 0u)
      << r.out;
  EXPECT_NE(r.out.find("\n0 modifications, 1 error, 0 warnings\n"),
            std::string::npos)
      << r.out;
}

TEST(RunCheck, ColoursTheSeverityWordOnATerminalUnlessNoColorIsSet) {
  // The sequences turn on bold red and then reset it, each followed by one that clears to the end
  // of the line. They enclose the severity word alone, not the path or the message.
  const std::string coloured =
      "no such folder/x.ini: \033[01;31m\033[Kerror\033[m\033[K: cannot "
      "open the file: ";
  const std::string plain =
      "no such folder/x.ini: error: cannot open the file: ";
  struct Case {
    std::vector<std::string> arguments;
    bool terminal;
    const char* noColour;  // null: not set
    bool colour;
  } cases[] = {
      {{}, true, nullptr, true},
      {{}, false, nullptr, false},
      {{}, true, "1", false},
      // Set but empty counts as not set.
      {{}, true, "", true},
      {{"--color=auto"}, true, nullptr, true},
      {{"--color=never"}, true, nullptr, false},
      // An explicit request wins over the environment, as with compilers.
      {{"--color=always"}, false, "1", true},
  };
  for (const Case& c : cases) {
    // Set anew for each row, null included, or the value of the row before would still hold.
    setNoColour(c.noColour);
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("no such folder/x.ini");
    const Outcome r = run(arguments, c.terminal);
    SCOPED_TRACE(arguments[0] + (c.terminal ? " terminal" : " pipe"));
    EXPECT_EQ(r.out.rfind(c.colour ? coloured : plain, 0), 0u) << r.out;
    // The summary line is never coloured.
    EXPECT_NE(r.out.find("\n0 modifications, 1 error, 0 warnings\n"),
              std::string::npos);
  }
  // A failed expectation does not end the test, so this is still reached and later tests start
  // without the variable.
  setNoColour(nullptr);
}

}  // namespace
