#include "checker/check_run.h"

#include <sstream>

#include <gtest/gtest.h>

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome run(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = runCheck(arguments, out, err);
  return {status, out.str(), err.str()};
}

TEST(RunCheck, ABadCommandLineGivesStatus2AndTheUsageOnStandardError) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--bogus"},
        std::vector<std::string>{"--commands", "--commands"},
        std::vector<std::string>{"--version", "-x"}}) {
    Outcome r = run(arguments);
    EXPECT_EQ(r.status, kStatusUsage);
    EXPECT_EQ(r.out, "");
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

}  // namespace
