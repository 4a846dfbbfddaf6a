#include "platform/launch_job.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/command_interpreter.h"
#include "platform/signal_shield.h"

namespace fs = std::filesystem;

namespace {

// Each test starts, in a fresh folder, a program that ends at once and
// leaves a program of its own running; what that one does shows in the
// folder.
class LaunchJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ambershore_job_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(root_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(root_);
  }

  // Runs the script |body| as the program "leaver" and then waits for the
  // launch's programs: whether the wait saw them all end, and what it wrote.
  bool runThenWait(const std::string& body, std::string* out,
                   std::string* err) {
    {
      std::ofstream script("leaver", std::ios::binary);
      script << "#!/bin/sh\n" << body;
    }
    chmod("leaver", 0755);
    const SignalShield shield;
    const CommandResult started = runCommandLine("leaver");
    EXPECT_EQ(started.kind, CommandResult::kDone) << started.problem;
    std::ostringstream outText;
    std::ostringstream errText;
    const bool ended = waitForLaunchPrograms(outText, errText);
    *out = outText.str();
    *err = errText.str();
    return ended;
  }

  fs::path root_;
  fs::path previous_;
};

// First, before any test starts a program: the launcher's own child from
// before the launch (as when a script starts music and then runs the
// launcher with exec) is not the launch's, and the launch does not wait
// for it.
TEST_F(LaunchJobTest, AChildFromBeforeTheLaunchIsNotWaitedFor) {
  const pid_t before = fork();
  ASSERT_GE(before, 0);
  if (before == 0) {
    execl("/bin/sleep", "sleep", "5", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string out;
  std::string err;
  EXPECT_TRUE(runThenWait("( sleep 0.3; echo > written ) &\n", &out, &err));
  // The launch's own was waited for, the other one was left alone.
  EXPECT_TRUE(fs::exists("written"));
  int status = 0;
  EXPECT_EQ(waitpid(before, &status, WNOHANG), 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
  kill(before, SIGKILL);
  waitpid(before, &status, 0);
}

TEST_F(LaunchJobTest, WaitsForAProgramWhoseParentHasEnded) {
  // The subshell is orphaned when the script ends; only a launcher that
  // adopts it can wait for it.
  std::string out;
  std::string err;
  EXPECT_TRUE(runThenWait("( sleep 0.3; echo > written ) &\n", &out, &err));
  EXPECT_TRUE(fs::exists("written"));
  // Within a moment: no word of the wait.
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
}

TEST_F(LaunchJobTest, ACtrlCDuringTheWaitEndsWhatIsLeft) {
  // The subshell takes no Ctrl-C, as a shell's "&" job, and presses one for
  // its launcher (the script's parent) before it would write.
  std::string out;
  std::string err;
  EXPECT_TRUE(
      runThenWait("( trap '' INT; sleep 0.2; kill -INT $PPID; sleep 5; echo > "
                  "written ) &\n",
                  &out, &err));
  EXPECT_FALSE(fs::exists("written"));
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
}

// A program that starts another as it is asked to end (here: from its
// SIGTERM trap) must not leave that one out of the polite signal: it gets
// it too, so the wait ends long before the kill would come, and says
// nothing.
TEST_F(LaunchJobTest, AProgramStartedAsTheOthersAreAskedToEndIsAskedToo) {
  std::string out;
  std::string err;
  EXPECT_TRUE(runThenWait(
      "( trap '' INT\n"
      "  trap '( trap \"\" INT; sleep 5; echo > written ) & exit' TERM\n"
      "  sleep 0.2; kill -INT $PPID; sleep 5 & wait ) &\n",
      &out, &err));
  EXPECT_FALSE(fs::exists("written"));
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
}

}  // namespace
