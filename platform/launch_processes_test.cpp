#include "platform/launch_processes.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/command_interpreter.h"
#include "platform/signal_shield.h"
#include "platform/test_refused_call.h"

namespace fs = std::filesystem;

namespace {

// Runs |launch| as the launcher runs a launch (runLaunch), and gives its
// status; one that could not be started or ended without telling is a
// failure of the test.
int launched(const std::function<int(LaunchProcesses&)>& launch) {
  int status = -1;
  std::string cutShort;
  std::string err;
  EXPECT_TRUE(runLaunch(launch, &status, &cutShort, &err)) << err;
  EXPECT_EQ(cutShort, "");
  return status;
}

// Waits for the launch's programs and records in the files "_out" and
// "_err" what the wait told, as the launch writes it: "waiting N endable"
// for its waiting line and each problem, then what ended it. Gives 0 when
// none was left, 1 when some could not be ended.
int awaitAndRecord(LaunchProcesses& processes) {
  std::ostringstream outText;
  std::ostringstream errText;
  LaunchProcesses::WaitReport report;
  report.waiting = [&outText](std::size_t left, bool endable) {
    outText << "waiting " << left << (endable ? " endable" : " ending") << "\n";
  };
  report.problem = [&errText](const std::string& problem) {
    errText << problem << "\n";
  };
  std::string err;
  const bool ended = processes.awaitPrograms(report, &err);
  if (!ended) errText << err << "\n";
  std::ofstream("_out", std::ios::binary) << outText.str();
  std::ofstream("_err", std::ios::binary) << errText.str();
  return ended ? 0 : 1;
}

// Each test starts, in a fresh folder, a program that ends at once and
// leaves a program of its own running; what that one does shows in the
// folder.
class LaunchProcessesTest : public ::testing::Test {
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

  // Writes the script |body| as the program "leaver".
  static void writeLeaver(const std::string& body) {
    {
      std::ofstream script("leaver", std::ios::binary);
      script << "#!/bin/sh\n" << body;
    }
    chmod("leaver", 0755);
  }

  static std::string contentOf(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Runs the script |body| as the program "leaver" and then waits for the
  // launch's programs, all as the launcher runs a launch (runLaunch):
  // whether the wait saw them all end, and what it wrote.
  bool runThenWait(const std::string& body, std::string* out,
                   std::string* err) {
    writeLeaver(body);
    const SignalShield shield;
    const int status = launched([](LaunchProcesses& processes) {
      const CommandResult started = processes.runCommandLine("leaver");
      if (started.kind != CommandResult::kDone) return 2;
      return awaitAndRecord(processes);
    });
    EXPECT_NE(status, 2) << "leaver was not started";
    *out = contentOf("_out");
    *err = contentOf("_err");
    return status == 0;
  }

  fs::path root_;
  fs::path previous_;
};

// The launcher's own child from before the launch (as when a script starts
// music and then runs the launcher with exec) is not the launch's, and the
// launch does not wait for it.
TEST_F(LaunchProcessesTest, AChildFromBeforeTheLaunchIsNotWaitedFor) {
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

TEST_F(LaunchProcessesTest, WaitsForAProgramWhoseParentHasEnded) {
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

TEST_F(LaunchProcessesTest, ACtrlCDuringTheWaitEndsWhatIsLeft) {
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
TEST_F(LaunchProcessesTest, AProgramStartedAsTheOthersAreAskedToEndIsAskedToo) {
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

// Whether the process |pid| catches SIGINT, as the launch's process does
// only while it waits for what is left.
bool catchesInterrupt(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, 7, "SigCgt:") == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (SIGINT - 1) & 1) !=
             0;
  return false;
}

void pauseMicroseconds(long us) {
  struct timespec time = {us / 1000000, (us % 1000000) * 1000};
  nanosleep(&time, nullptr);
}

// Starts a program in a session of its own that ignores SIGTERM and Ctrl-C,
// and in which each process starts its successor and ends at once, then
// presses a Ctrl-C for the launcher once it waits; gives the launch's
// status. Such a program is never there long enough to be signalled by its
// id; only a signal to its process group ends it. Without that the wait
// gives up after some seven seconds; the chain writes only after twenty,
// so that a kill that a busy machine makes late is still told from one
// that never comes.
int launchAForkChainThenPressCtrlC() {
  const SignalShield shield;
  return launched([](LaunchProcesses& processes) {
    const pid_t launch = getpid();
    const pid_t chain = fork();
    if (chain < 0) return 2;
    if (chain == 0) {
      signal(SIGTERM, SIG_IGN);
      signal(SIGINT, SIG_IGN);
      setsid();
      const time_t end = time(nullptr) + 20;
      for (;;) {
        const pid_t next = fork();
        if (next > 0) _exit(0);
        if (next == 0) pauseMicroseconds(100);
        if (time(nullptr) >= end) {
          std::ofstream("written") << "written\n";
          _exit(0);
        }
      }
    }
    const pid_t presser = fork();
    if (presser < 0) return 2;
    if (presser == 0) {
      // A Ctrl-C for the launcher once it waits.
      for (int i = 0; i < 1000 && !catchesInterrupt(launch); ++i)
        pauseMicroseconds(10000);
      kill(launch, SIGINT);
      _exit(0);
    }
    return awaitAndRecord(processes);
  });
}

// How many the chain holds at the moment of the count is its own affair;
// so is whether the Ctrl-C came before the wait's first word, on a busy
// machine.
const char* const kForkChainWaitLine = "waiting [0-9]+ (endable|ending)\n";

TEST_F(LaunchProcessesTest, ACtrlCEndsAForkChainInASessionOfItsOwn) {
  EXPECT_EQ(launchAForkChainThenPressCtrlC(), 0);
  const std::string out = contentOf("_out");
  EXPECT_TRUE(std::regex_match(out, std::regex(kForkChainWaitLine))) << out;
  EXPECT_EQ(contentOf("_err"), "");
  EXPECT_FALSE(fs::exists("written"));
}

// Runs |body| as the first process of a PID namespace of its own, with
// that namespace's /proc, while the session that it is in has its leader
// outside: there the system gives that session's id as 0, as it does for
// the session of a machine's first process where that made none of its
// own. Gives |body|'s status, or 77 when this machine cannot make such a
// namespace.
int inPidNamespace(int (*body)()) {
  std::fflush(nullptr);
  const pid_t outer = fork();
  if (outer == 0) {
    if (unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) _exit(77);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      _exit(77);
    const pid_t first = fork();
    if (first == 0) {
      if (mount("proc", "/proc", "proc", 0, nullptr) != 0) _exit(77);
      _exit(body());
    }
    int status = 0;
    if (first < 0 || waitpid(first, &status, 0) != first) _exit(77);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
  }
  int status = 0;
  if (outer < 0 || waitpid(outer, &status, 0) != outer) return 77;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// There a chain's session is told from the launcher's all the same. Its
// /proc is made as full as a busy machine's: a process of the chain that a
// look at /proc finds has ended by the time the look is done, so that the
// processes' ids alone would not reach the chain.
TEST_F(LaunchProcessesTest,
       ACtrlCEndsAForkChainWhereTheSessionLeaderIsOutside) {
  const int status = inPidNamespace([] {
    if (getsid(0) != 0) return 77;
    for (int i = 0; i < 400; ++i) {
      const pid_t idle = fork();
      if (idle < 0) return 3;
      if (idle == 0) {
        for (;;) pause();
      }
    }
    return launchAForkChainThenPressCtrlC();
  });
  if (status == 77) GTEST_SKIP() << "cannot make a PID namespace here";
  EXPECT_EQ(status, 0);
  const std::string out = contentOf("_out");
  EXPECT_TRUE(std::regex_match(out, std::regex(kForkChainWaitLine))) << out;
  EXPECT_EQ(contentOf("_err"), "");
}

// Sends the launcher a SIGTERM at the first fork of a program, while the
// termination signals are held: it must reach what was forked.
void terminateAtFork() {
  setForkHookForTests(nullptr);
  kill(getpid(), SIGTERM);
}

// Runs |body| in a child process of the test's, whose end by the SIGTERM
// that |body| receives would end the test; gives how it ended.
int inChild(void (*body)()) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// A termination signal that comes as a program is started reaches that
// program: it is passed on as soon as the signals are let through, so the
// program ends before it writes.
TEST_F(LaunchProcessesTest, ATerminationAsAProgramStartsReachesIt) {
  writeLeaver("sleep 0.5; echo > written\n");
  const int status = inChild([] {
    const SignalShield shield;
    LaunchProcesses processes;
    setForkHookForTests(terminateAtFork);
    const CommandResult ran = processes.runCommandLine("leaver");
    std::ofstream("_status") << ran.programStatus << "\n";
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(contentOf("_status"), "143\n");
  EXPECT_FALSE(fs::exists("written"));
}

// So does one that comes to the launcher as the launch's own process is
// started: the launch then starts no program, and both end by it.
TEST_F(LaunchProcessesTest, ATerminationAsTheLaunchStartsReachesIt) {
  writeLeaver("echo > written\n");
  const int status = inChild([] {
    const SignalShield shield;
    setForkHookForTests(terminateAtFork);
    int launchStatus = 0;
    std::string cutShort;
    std::string err;
    runLaunch(
        [](LaunchProcesses& processes) {
          const CommandResult ran = processes.runCommandLine("leaver");
          std::ofstream("_status") << ran.problem << "\n";
          return 0;
        },
        &launchStatus, &cutShort, &err);
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(contentOf("_status"),
            "leaver: not started: the launcher is asked to end\n");
  EXPECT_FALSE(fs::exists("written"));
}

// What runLaunch gave, in words, for a file: "true STATUS", or "false"
// and the problem.
std::string launchOutcome(bool started, int status, const std::string& err) {
  return started ? "true " + std::to_string(status) + "\n"
                 : "false " + err + "\n";
}

// A launch whose process cannot be started runs nothing, and says why to
// its caller, who writes it.
TEST_F(LaunchProcessesTest, ALaunchThatCannotStartRunsNothingAndSaysWhy) {
  const int status = inChild([] {
    // No descriptor is left to open: the lowest free one is the limit.
    const int free = dup(0);
    if (free < 0) _exit(3);
    close(free);
    struct rlimit before;
    if (getrlimit(RLIMIT_NOFILE, &before) != 0) _exit(3);
    struct rlimit none = before;
    none.rlim_cur = static_cast<rlim_t>(free);
    const SignalShield shield;
    int launchStatus = -1;
    std::string cutShort;
    std::string err;
    if (setrlimit(RLIMIT_NOFILE, &none) != 0) _exit(3);
    const bool started = runLaunch(
        [](LaunchProcesses&) {
          std::ofstream("ran") << "ran\n";
          return 0;
        },
        &launchStatus, &cutShort, &err);
    if (setrlimit(RLIMIT_NOFILE, &before) != 0) _exit(3);
    std::ofstream("_outcome") << launchOutcome(started, launchStatus, err);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(contentOf("_outcome"),
            "false ambershore: cannot start the launch: Too many open files; "
            "nothing was launched\n");
  EXPECT_FALSE(fs::exists("ran"));
}

// What the launch's process could not set up is handed to the launch, in
// the order it came, and the launch goes on.
TEST_F(LaunchProcessesTest, WhatCouldNotBeSetUpIsHandedToTheLaunch) {
#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
  GTEST_SKIP() << "the filter reads the low half of the first argument";
#endif
  const int status = inChild([] {
    if (!refuseCall(__NR_prctl, {PR_SET_PDEATHSIG, PR_SET_CHILD_SUBREAPER},
                    EPERM))
      _exit(3);
    const SignalShield shield;
    int launchStatus = -1;
    std::string cutShort;
    std::string err;
    const bool started = runLaunch(
        [](LaunchProcesses& processes) {
          std::ofstream problems("_problems");
          for (const std::string& problem : processes.problems())
            problems << problem << "\n";
          return 5;
        },
        &launchStatus, &cutShort, &err);
    std::ofstream("_outcome") << launchOutcome(started, launchStatus, err);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(contentOf("_outcome"), "true 5\n");
  EXPECT_EQ(contentOf("_problems"),
            "ambershore: cannot tie the launch to the launcher: Operation not "
            "permitted\n"
            "ambershore: cannot adopt the programs' own programs: Operation "
            "not permitted; one that the game leaves running may outlive the "
            "launch\n");
}

// A program that started but cannot be waited for fails its step, which
// says why: what became of it is not known, so it cannot count as run.
TEST_F(LaunchProcessesTest, AProgramThatCannotBeWaitedForFailsAndSaysWhy) {
#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
  GTEST_SKIP() << "the filter reads the low half of the first argument";
#endif
  writeLeaver("echo ran > ran\n");
  const int status = inChild([] {
    // The first wait, which leaves the program unreaped, fails; the reap
    // after it still works, so that nothing is left behind.
    if (!refuseCall(__NR_waitid, {P_PID}, ECHILD)) _exit(3);
    const SignalShield shield;
    LaunchProcesses processes;
    const CommandResult ran = processes.runCommandLine("leaver");
    std::ofstream("_result")
        << (ran.kind == CommandResult::kFailed ? "failed" : "not failed") << " "
        << ran.programStatus << " " << ran.problem << "\n";
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(contentOf("_result"),
            "failed 0 leaver: cannot wait for the program: No child "
            "processes\n");
  EXPECT_EQ(contentOf("ran"), "ran\n");
}

}  // namespace
