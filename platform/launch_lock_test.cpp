#include "platform/launch_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#ifndef _WIN32
#include "platform/command_interpreter.h"
#endif

namespace fs = std::filesystem;

namespace {

// Two game folders, each with its configuration file, in a fresh
// temporary folder.
class LaunchLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("ambershore-lock-" +
             std::to_string(
                 std::chrono::steady_clock::now().time_since_epoch().count()));
    for (const char* folder : {"game", "other"}) {
      fs::create_directories(root_ / folder);
      std::ofstream(root_ / folder / "Ambershore.ini") << "[Settings]\n";
    }
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string config(const char* folder) {
    return (root_ / folder / "Ambershore.ini").string();
  }

  // What another launch gets for |file|: from a thread of its own, since a
  // Windows mutex may be taken again by the thread that holds it.
  static LaunchLock::Outcome otherLaunch(const std::string& file) {
    LaunchLock::Outcome outcome = LaunchLock::kUnavailable;
    std::thread([&] {
      LaunchLock lock;
      std::string problem;
      outcome = lock.take(file.c_str(), &problem);
      EXPECT_EQ(problem, "");
    }).join();
    return outcome;
  }

  fs::path root_;
};

TEST_F(LaunchLockTest, OneLaunchPerFolderAtATime) {
  const std::string game = config("game");
  {
    LaunchLock first;
    std::string problem;
    ASSERT_EQ(first.take(game.c_str(), &problem), LaunchLock::kTaken);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(otherLaunch(game), LaunchLock::kBusy);
    EXPECT_EQ(otherLaunch(game), LaunchLock::kBusy);
    // Another folder is another lock.
    EXPECT_EQ(otherLaunch(config("other")), LaunchLock::kTaken);
  }
  // Given back with the lock's end, and left behind no file.
  EXPECT_EQ(otherLaunch(game), LaunchLock::kTaken);
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "game"),
                          fs::directory_iterator()),
            1);
}

#ifdef _WIN32
TEST_F(LaunchLockTest, FolderNamesMatchWithoutRegardToLetterCase) {
  const std::string game = config("game");
  std::string shouted = (root_ / "GAME" / "AMBERSHORE.INI").string();
  LaunchLock first;
  std::string problem;
  ASSERT_EQ(first.take(game.c_str(), &problem), LaunchLock::kTaken);
  EXPECT_EQ(otherLaunch(shouted), LaunchLock::kBusy);
}
#else
TEST_F(LaunchLockTest, UnavailableWhenTheFileCannotBeOpened) {
  const std::string missing = (root_ / "game" / "missing.ini").string();
  LaunchLock lock;
  std::string problem;
  EXPECT_EQ(lock.take(missing.c_str(), &problem), LaunchLock::kUnavailable);
  EXPECT_EQ(problem, "ambershore: cannot open " + missing +
                         ": No such file or directory; launching without the "
                         "lock");
}

TEST_F(LaunchLockTest, ProgramsStartedMeanwhileDoNotHoldIt) {
  // A game that outlives a killed launcher must not keep the next launch
  // out: it is given no descriptor of the locked file.
  const std::string game = config("game");
  LaunchLock lock;
  std::string problem;
  ASSERT_EQ(lock.take(game.c_str(), &problem), LaunchLock::kTaken);
  const fs::path previous = fs::current_path();
  fs::current_path(root_ / "other");
  {
    std::ofstream script("descriptors");
    script << "#!/bin/sh\nfor f in /proc/$$/fd/*; do readlink \"$f\"; done > "
              "open.txt\nexit 0\n";
  }
  fs::permissions("descriptors", fs::perms::owner_all);
  const int result = runCommand("descriptors");
  fs::current_path(previous);
  ASSERT_EQ(result, 0);
  std::ifstream in(root_ / "other" / "open.txt");
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    EXPECT_NE(line, game);
  }
  EXPECT_GT(lines, 0);
}
#endif

}  // namespace
