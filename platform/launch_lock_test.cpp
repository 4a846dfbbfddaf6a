#include "platform/launch_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <set>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/command_interpreter.h"
#include "platform/launch_processes.h"
#include "platform/test_refused_call.h"
#endif

namespace fs = std::filesystem;

// A failed comparison names the holder.
static void PrintTo(LockHolder holder, std::ostream* out) {
  switch (holder) {
    case LockHolder::kNobody:
      *out << "kNobody";
      return;
    case LockHolder::kALauncher:
      *out << "kALauncher";
      return;
    case LockHolder::kProgramsOfAnEarlierLaunch:
      *out << "kProgramsOfAnEarlierLaunch";
      return;
  }
}

namespace {

#ifndef _WIN32
// Runs |line| as the launch runs a program line, with this test program's
// own launch processes, made once as a launch makes them.
CommandResult runCommandLine(const char* line) {
  static LaunchProcesses processes;
  return processes.runCommandLine(line);
}
#endif

// Who holds the folder of |file| as |lock| takes it (kNobody: |lock| holds
// it now); a lock that cannot be asked for fails the test, with why.
LockHolder holderFound(LaunchLock* lock, const std::string& file,
                       std::string* err,
                       LaunchLock::Purpose purpose = LaunchLock::kForALaunch) {
  LockHolder holder = LockHolder::kNobody;
  EXPECT_TRUE(lock->take(file.c_str(), &holder, err, purpose)) << *err;
  return holder;
}

// Who holds the folder of |file| as a probe finds it (kNobody: it is free).
LockHolder probed(const std::string& file, std::string* err) {
  LockHolder holder = LockHolder::kNobody;
  EXPECT_TRUE(LaunchLock::probe(file.c_str(), &holder, err)) << *err;
  return holder;
}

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

  // Who holds the folder of |file| for another launch: from a thread of its
  // own, since a Windows mutex may be taken again by the thread that holds
  // it.
  static LockHolder otherLaunch(const std::string& file) {
    LockHolder holder = LockHolder::kNobody;
    std::thread([&] {
      LaunchLock lock;
      std::string err;
      holder = holderFound(&lock, file, &err);
      EXPECT_EQ(err, "");
    }).join();
    return holder;
  }

  fs::path root_;
};

TEST_F(LaunchLockTest, OneLaunchPerFolderAtATime) {
  const std::string game = config("game");
  {
    LaunchLock first;
    std::string problem;
    ASSERT_EQ(holderFound(&first, game, &problem), LockHolder::kNobody);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(otherLaunch(game), LockHolder::kALauncher);
    EXPECT_EQ(otherLaunch(game), LockHolder::kALauncher);
    // Another folder is another lock.
    EXPECT_EQ(otherLaunch(config("other")), LockHolder::kNobody);
  }
  // Given back with the lock's end, and left behind no file.
  EXPECT_EQ(otherLaunch(game), LockHolder::kNobody);
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "game"),
                          fs::directory_iterator()),
            1);
}

TEST_F(LaunchLockTest, ProbeTellsWhetherTheFolderIsFreeAndHoldsNothing) {
  const std::string game = config("game");
  std::string problem;
  EXPECT_EQ(probed(game, &problem), LockHolder::kNobody);
  EXPECT_EQ(problem, "");
  // The probe let go of what it took.
  LaunchLock first;
  ASSERT_EQ(holderFound(&first, game, &problem), LockHolder::kNobody);
  LockHolder seen = LockHolder::kNobody;
  std::thread([&] { seen = probed(game, &problem); }).join();
  EXPECT_EQ(seen, LockHolder::kALauncher);
  EXPECT_EQ(problem, "");
}

// A launcher at its menu probes the folder now and then; a launch that
// begins in that moment waits the probe out instead of being refused.
TEST_F(LaunchLockTest, ALaunchWaitsOutAProbesMoment) {
  const std::string game = config("game");
  std::string problem;
  LockHolder held = LockHolder::kALauncher;
  bool taken = false;
  std::mutex m;
  std::condition_variable changed;
  std::thread holder([&] {
    LaunchLock moment;
    {
      std::lock_guard<std::mutex> guard(m);
      std::string ignored;
      held = holderFound(&moment, game, &ignored, LaunchLock::kForAProbe);
      taken = true;
    }
    changed.notify_one();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  });
  {
    std::unique_lock<std::mutex> guard(m);
    changed.wait(guard, [&] { return taken; });
  }
  LaunchLock launch;
  EXPECT_EQ(holderFound(&launch, game, &problem), LockHolder::kNobody);
  holder.join();
  EXPECT_EQ(held, LockHolder::kNobody);
  EXPECT_EQ(problem, "");
}

#ifdef _WIN32
// Another path to the folder of |file|, from the Windows API.
std::string shortPath(const std::string& file) {
  char shortName[MAX_PATH];
  const DWORD length = GetShortPathNameA(file.c_str(), shortName, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::string();
  return shortName;
}

TEST_F(LaunchLockTest, EveryPathToTheFolderIsOneLock) {
  const std::string game = config("game");
  LaunchLock first;
  std::string problem;
  ASSERT_EQ(holderFound(&first, game, &problem), LockHolder::kNobody);
  // Letter case, the other separator, a relative path and the folder's
  // short 8.3 name.
  EXPECT_EQ(otherLaunch((root_ / "GAME" / "AMBERSHORE.INI").string()),
            LockHolder::kALauncher);
  std::string forward = game;
  for (char& c : forward) {
    if (c == '\\') c = '/';
  }
  EXPECT_EQ(otherLaunch(forward), LockHolder::kALauncher);
  const fs::path previous = fs::current_path();
  fs::current_path(root_ / "game");
  EXPECT_EQ(otherLaunch("Ambershore.ini"), LockHolder::kALauncher);
  fs::current_path(root_ / "other");
  EXPECT_EQ(otherLaunch("..\\game\\Ambershore.ini"), LockHolder::kALauncher);
  EXPECT_EQ(otherLaunch("Ambershore.ini"), LockHolder::kNobody);
  fs::current_path(previous);

  fs::create_directories(root_ / "a game folder with a long name");
  const std::string longName =
      (root_ / "a game folder with a long name" / "Ambershore.ini").string();
  std::ofstream(longName) << "[Settings]\n";
  const std::string shortName = shortPath(longName);
  ASSERT_NE(shortName, "");
  ASSERT_NE(fs::path(shortName).parent_path().filename(),
            "a game folder with a long name");
  LaunchLock longOne;
  ASSERT_EQ(holderFound(&longOne, longName, &problem), LockHolder::kNobody);
  EXPECT_EQ(otherLaunch(shortName), LockHolder::kALauncher);
}

// Under Wine a folder on drive C: is also a folder of the Unix root, drive
// Z:, under another path of its own.
TEST_F(LaunchLockTest, TheFolderThroughWinesOtherDriveIsOneLock) {
  const char* prefix = std::getenv("WINEPREFIX");
  const std::string game = config("game");
  if (prefix == nullptr || prefix[0] != '/' || game.rfind("C:\\", 0) != 0)
    GTEST_SKIP() << "not under Wine, or the temporary folder is not on C:";
  std::string other = std::string("Z:") + prefix + "/drive_c/" + game.substr(3);
  for (char& c : other) {
    if (c == '/') c = '\\';
  }
  ASSERT_TRUE(fs::exists(other)) << other;
  LaunchLock first;
  std::string problem;
  ASSERT_EQ(holderFound(&first, game, &problem), LockHolder::kNobody);
  EXPECT_EQ(otherLaunch(other), LockHolder::kALauncher);
}

TEST_F(LaunchLockTest, UnavailableWhenTheFolderIsMissing) {
  const std::string missing = (root_ / "missing" / "Ambershore.ini").string();
  LaunchLock lock;
  std::string problem;
  LockHolder holder = LockHolder::kNobody;
  EXPECT_FALSE(lock.take(missing.c_str(), &holder, &problem));
  EXPECT_EQ(problem, "ambershore: cannot identify the game folder: error 2");
}

// A launcher that ended holding the lock (killed, say) leaves its mutex
// abandoned, and the next launch takes it as its own.
TEST_F(LaunchLockTest, ALockLeftByALaunchThatEndedIsTaken) {
  const std::string game = config("game");
  auto ended = std::make_unique<LaunchLock>();
  std::thread([&] {
    std::string problem;
    EXPECT_EQ(holderFound(ended.get(), game, &problem), LockHolder::kNobody);
  }).join();
  // The thread that owned the mutex is gone without releasing it.
  LaunchLock next;
  std::string problem;
  EXPECT_EQ(holderFound(&next, game, &problem), LockHolder::kNobody);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(otherLaunch(game), LockHolder::kALauncher);
}

// A launch in another session (another user logged on at once) finds the
// folder's lock only by its name in the namespace that every session
// shares: "Global\", then the folder's volume serial number and file ID.
TEST_F(LaunchLockTest, ALaunchInAnotherSessionHoldsTheSameName) {
  const std::string game = config("game");
  HANDLE folder =
      CreateFileW((root_ / "game").wstring().c_str(), FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(folder, INVALID_HANDLE_VALUE);
  BY_HANDLE_FILE_INFORMATION info;
  const BOOL known = GetFileInformationByHandle(folder, &info);
  CloseHandle(folder);
  ASSERT_TRUE(known);
  wchar_t name[96];
  std::swprintf(name, sizeof name / sizeof name[0],
                L"Global\\Ambershore launch in folder %08lx-%08lx%08lx",
                static_cast<unsigned long>(info.dwVolumeSerialNumber),
                static_cast<unsigned long>(info.nFileIndexHigh),
                static_cast<unsigned long>(info.nFileIndexLow));
  HANDLE held = CreateMutexW(nullptr, TRUE, name);
  ASSERT_NE(held, nullptr);
  ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(otherLaunch(game), LockHolder::kALauncher);
  ReleaseMutex(held);
  EXPECT_EQ(otherLaunch(game), LockHolder::kNobody);
  CloseHandle(held);
}

// The handles that this process has open (a handle is a multiple of 4).
std::set<std::uintptr_t> openHandles() {
  std::set<std::uintptr_t> handles;
  for (std::uintptr_t value = 4; value < 0x10000; value += 4) {
    DWORD flags = 0;
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
      handles.insert(value);
  }
  return handles;
}

// The programs of the launch inherit the launcher's inheritable handles;
// none of them may be the lock's.
TEST_F(LaunchLockTest, HoldsNoHandleThatAProgramWouldInherit) {
  const std::string game = config("game");
  const std::set<std::uintptr_t> before = openHandles();
  LaunchLock lock;
  std::string problem;
  ASSERT_EQ(holderFound(&lock, game, &problem), LockHolder::kNobody);
  int held = 0;
  for (const std::uintptr_t value : openHandles()) {
    if (before.count(value) != 0) continue;
    ++held;
    DWORD flags = 0;
    ASSERT_TRUE(GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags));
    EXPECT_EQ(flags & HANDLE_FLAG_INHERIT, 0u) << "handle " << value;
  }
  // The mutex at least.
  EXPECT_GE(held, 1);
}
#else
TEST_F(LaunchLockTest, UnavailableWhenTheFolderCannotBeOpened) {
  const std::string folder = (root_ / "missing").string();
  LaunchLock lock;
  std::string problem;
  LockHolder holder = LockHolder::kNobody;
  EXPECT_FALSE(
      lock.take((folder + "/Ambershore.ini").c_str(), &holder, &problem));
  EXPECT_EQ(problem, "ambershore: cannot open the folder " + folder +
                         ": No such file or directory");
}

TEST_F(LaunchLockTest, BelongsToTheFolderWhateverBecomesOfTheFile) {
  const std::string game = config("game");
  LaunchLock first;
  std::string problem;
  ASSERT_EQ(holderFound(&first, game, &problem), LockHolder::kNobody);
  // Saved anew by an editor: a new file renamed over the old one.
  std::ofstream(root_ / "game" / "new.ini") << "[Settings]\n";
  fs::rename(root_ / "game" / "new.ini", game);
  EXPECT_EQ(otherLaunch(game), LockHolder::kALauncher);
  fs::remove(game);
  EXPECT_EQ(otherLaunch(game), LockHolder::kALauncher);
  // The same folder by another path is the same folder.
  fs::create_directory_symlink(root_ / "game", root_ / "link");
  EXPECT_EQ(otherLaunch((root_ / "link" / "Ambershore.ini").string()),
            LockHolder::kALauncher);
  // Another folder whose file is the same file is another folder.
  fs::remove(root_ / "other" / "Ambershore.ini");
  std::ofstream(game) << "[Settings]\n";
  fs::create_symlink(game, root_ / "other" / "Ambershore.ini");
  EXPECT_EQ(otherLaunch(config("other")), LockHolder::kNobody);
}

// Every later flock() of this process fails with ENOLCK, as on a file
// system without locks; for a child process only.
bool refuseLocks() { return refuseCall(__NR_flock, {}, ENOLCK); }

using LaunchLockDeathTest = LaunchLockTest;

TEST_F(LaunchLockDeathTest, UnavailableWhenTheSystemHasNoLocks) {
  const std::string game = config("game");
  const std::string expected = "ambershore: cannot lock the folder " +
                               (root_ / "game").string() +
                               ": No locks available; a launch needs a file "
                               "system that offers locks, such as a local "
                               "disk's";
  EXPECT_EXIT(
      {
        if (!refuseLocks()) std::_Exit(2);
        LaunchLock lock;
        std::string problem;
        LockHolder holder = LockHolder::kNobody;
        const bool asked = lock.take(game.c_str(), &holder, &problem);
        std::fprintf(stderr, "[%s]\n", problem.c_str());
        std::_Exit(asked ? 3 : 0);
      },
      ::testing::ExitedWithCode(0), "\\[" + expected + "\\]");
}

// A folder that another launcher holds is refused on the launcher's mark
// alone, at once: neither a launch nor a probe even asks for the lock, which
// fails here, let alone asks again while a probe's moment could pass.
TEST_F(LaunchLockDeathTest, AFolderThatALauncherHoldsIsRefusedOnItsMarkAlone) {
  const std::string game = config("game");
  LaunchLock first;
  std::string problem;
  ASSERT_EQ(holderFound(&first, game, &problem), LockHolder::kNobody);
  for (const bool probing : {false, true}) {
    EXPECT_EXIT(
        {
          if (!refuseLocks()) std::_Exit(2);
          std::string seen;
          LaunchLock lock;
          LockHolder holder = LockHolder::kNobody;
          const bool asked =
              probing ? LaunchLock::probe(game.c_str(), &holder, &seen)
                      : lock.take(game.c_str(), &holder, &seen);
          std::_Exit(asked && holder == LockHolder::kALauncher && seen.empty()
                         ? 0
                         : 3);
        },
        ::testing::ExitedWithCode(0), "")
        << (probing ? "a probe" : "a launch");
  }
}

// The folder's entries among the descriptors that a program started under
// the lock has open, one line each.
std::string folderDescriptorsOfAProgram(const fs::path& root,
                                        const std::string& folder) {
  const fs::path previous = fs::current_path();
  fs::current_path(root / "other");
  {
    std::ofstream script("descriptors");
    script << "#!/bin/sh\nfor f in /proc/$$/fd/*; do readlink \"$f\"; done > "
              "open.txt\nexit 0\n";
  }
  fs::permissions("descriptors", fs::perms::owner_all);
  const CommandResult result = runCommandLine("descriptors");
  fs::current_path(previous);
  EXPECT_EQ(result.kind, CommandResult::kDone) << result.problem;
  EXPECT_EQ(result.programStatus, 0);
  std::ifstream in(root / "other" / "open.txt");
  std::string line;
  std::string found;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    if (line.rfind(folder, 0) == 0) found += line + "\n";
  }
  EXPECT_GT(lines, 0);
  return found;
}

TEST_F(LaunchLockTest, ProgramsStartedMeanwhileHoldTheFolderOnly) {
  // A program of the launch holds the folder's lock through one inherited
  // descriptor of the folder; the launcher's own mark and the configuration
  // file stay its own.
  const std::string game = config("game");
  const std::string folder = (root_ / "game").string();
  LaunchLock lock;
  std::string problem;
  ASSERT_EQ(holderFound(&lock, game, &problem), LockHolder::kNobody);
  EXPECT_EQ(folderDescriptorsOfAProgram(root_, folder), folder + "\n");
}

// The descriptors of this process open on |folder| that a program would
// inherit.
std::vector<int> inheritedDescriptorsOn(const std::string& folder) {
  std::vector<int> found;
  for (const fs::directory_entry& entry :
       fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const fs::path target = fs::read_symlink(entry.path(), error);
    if (error || target.string() != folder) continue;
    const int fd = std::stoi(entry.path().filename().string());
    const int flags = fcntl(fd, F_GETFD);
    if (flags >= 0 && (flags & FD_CLOEXEC) == 0) found.push_back(fd);
  }
  return found;
}

TEST_F(LaunchLockTest, AProgramThatUnlocksWhatItInheritedLetsNoLaunchIn) {
  const std::string game = config("game");
  const std::string folder = (root_ / "game").string();
  LaunchLock lock;
  std::string problem;
  ASSERT_EQ(holderFound(&lock, game, &problem), LockHolder::kNobody);
  EXPECT_TRUE(lock.inheritedLockHeld());
  const std::vector<int> inherited = inheritedDescriptorsOn(folder);
  ASSERT_EQ(inherited.size(), 1u);
  // A program of the launch, as it would with its own descriptor.
  const std::string unlock = "flock -u " + std::to_string(inherited[0]);
  const CommandResult result = runCommandLine(unlock.c_str());
  ASSERT_EQ(result.kind, CommandResult::kDone) << result.problem;
  ASSERT_EQ(result.programStatus, 0);
  EXPECT_FALSE(lock.inheritedLockHeld());
  // The launcher holds the folder all the same.
  EXPECT_EQ(otherLaunch(game), LockHolder::kALauncher);
  LockHolder seen = LockHolder::kNobody;
  std::thread([&] { seen = probed(game, &problem); }).join();
  EXPECT_EQ(seen, LockHolder::kALauncher);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(otherLaunch(config("other")), LockHolder::kNobody);
}

TEST_F(LaunchLockTest, AProgramThatOutlivesItsLauncherKeepsTheFolder) {
  const std::string game = config("game");
  pid_t program = 0;
  {
    LaunchLock lock;
    std::string problem;
    ASSERT_EQ(holderFound(&lock, game, &problem), LockHolder::kNobody);
    // Started as the launch starts its programs, by fork and exec; the pipe
    // closes at the exec, so that the launcher's close-on-exec mark is gone
    // from the program before the launcher lets go.
    int started[2];
    ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
    program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
      execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(started[1]);
    char byte;
    ASSERT_EQ(read(started[0], &byte, 1), 0);
    close(started[0]);
    EXPECT_EQ(otherLaunch(game), LockHolder::kALauncher);
  }
  // The launcher has let go; only its program holds the folder now.
  EXPECT_EQ(otherLaunch(game), LockHolder::kProgramsOfAnEarlierLaunch);
  EXPECT_EQ(otherLaunch(config("other")), LockHolder::kNobody);
  ASSERT_EQ(kill(program, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(program, &status, 0), program);
  EXPECT_EQ(otherLaunch(game), LockHolder::kNobody);
}
#endif

}  // namespace
