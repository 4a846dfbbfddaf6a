#include "platform/aside_guard.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <cstring>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/command_interpreter.h"
#include "platform/launch_processes.h"
#endif

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// Runs |line| as the launch runs a program line, with this test program's
// own launch processes, made once as a launch makes them.
CommandResult runCommandLine(const char* line) {
  static LaunchProcesses processes;
  return processes.runCommandLine(line);
}
#endif

// A fresh folder of the test's own as the current directory, holding
// DEMO1.TEMP_DMO; the guard works on names in the current directory.
class InFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    folder_ = fs::temp_directory_path() /
              (std::string("ambershore-aside-guard-") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(home_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  static void write(const char* name, const char* text, bool append = false) {
    std::ofstream(name, append ? std::ios::app : std::ios::trunc) << text;
  }
  fs::path home_;
  fs::path folder_;
  std::string problem_;  // why a watch failed
};

const char kName[] = "DEMO1.TEMP_DMO";

// What |guard| finds of its file; here the system can always tell.
AsideState found(const AsideGuard& guard) {
  AsideState state = AsideState::kSame;
  std::string why;
  EXPECT_TRUE(guard.check(&state, &why)) << why;
  return state;
}

// Appends |text| to |name| and gives it back its last write time, to the
// system's own precision; whether that worked.
bool appendKeepingTime(const char* name, const char* text) {
#ifdef _WIN32
  HANDLE file = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  FILETIME written;
  DWORD done = 0;
  const DWORD size = static_cast<DWORD>(std::strlen(text));
  const bool ok =
      GetFileTime(file, nullptr, nullptr, &written) &&
      SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER &&
      WriteFile(file, text, size, &done, nullptr) && done == size &&
      SetFileTime(file, nullptr, nullptr, &written);
  CloseHandle(file);
  return ok;
#else
  // The change time moves all the same, which the guard reads here.
  std::error_code error;
  const fs::file_time_type time = fs::last_write_time(name, error);
  if (error) return false;
  std::ofstream out(name, std::ios::app);
  out << text;
  out.close();
  if (out.fail()) return false;
  fs::last_write_time(name, time, error);
  return !error;
#endif
}

// What a program may do to the file; whether it did.
struct Deed {
  const char* what;
  std::function<bool()> act;
  AsideState state;  // what the guard then finds
};

const Deed kDeeds[] = {
    {"left alone", [] { return true; }, AsideState::kSame},
    {"written",
     [] {
       std::ofstream out(kName, std::ios::app);
       out << "more";
       out.close();
       return !out.fail();
     },
     AsideState::kChanged},
    // A tool that keeps a file's time as it was; the size still tells.
    {"written with its time put back",
     [] { return appendKeepingTime(kName, "more"); }, AsideState::kChanged},
    {"deleted",
     [] {
       std::error_code error;
       return fs::remove(kName, error) && !error;
     },
     AsideState::kGone},
    {"renamed away",
     [] {
       std::error_code error;
       fs::rename(kName, "DEMO1.SAV", error);
       return !error;
     },
     AsideState::kGone},
    // The file itself kept elsewhere, so that no system can give its
    // number to the newcomer.
    {"replaced",
     [] {
       std::error_code error;
       fs::rename(kName, "DEMO1.OLD", error);
       if (error) return false;
       std::ofstream(kName) << "another file";
       return fs::exists(kName);
     },
     AsideState::kReplaced},
    {"replaced by a folder",
     [] {
       std::error_code error;
       fs::rename(kName, "DEMO1.OLD", error);
       return !error && fs::create_directory(kName, error) && !error;
     },
     AsideState::kReplaced},
};

TEST_F(InFolder, AGuardTellsWhatBecameOfItsFile) {
  for (const Deed& deed : kDeeds) {
    std::error_code ignored;
    fs::remove_all(kName, ignored);
    fs::remove("DEMO1.SAV", ignored);
    fs::remove("DEMO1.OLD", ignored);
    write(kName, "game demo 1\n");
    AsideGuard guard;
    ASSERT_TRUE(guard.watch(kName, &problem_)) << problem_ << deed.what;
#ifdef _WIN32
    // While it is held, no program can do any of it.
    if (deed.state != AsideState::kSame) {
      EXPECT_FALSE(deed.act()) << deed.what;
      EXPECT_EQ(found(guard), AsideState::kSame) << deed.what;
    }
    guard.release();
#endif
    ASSERT_TRUE(deed.act()) << deed.what;
    EXPECT_EQ(found(guard), deed.state) << deed.what;
  }
}

// A mark that a program may set on the file while it is held (Windows
// keeps no program from it): the file is then no longer as it was set aside.
TEST_F(InFolder, AMarkSetOnTheWatchedFileIsAChange) {
  const struct {
    const char* what;
    std::function<bool()> mark;
  } marks[] = {
      {"read-only",
       [] {
         std::error_code error;
         fs::permissions(kName,
                         fs::perms::owner_write | fs::perms::group_write |
                             fs::perms::others_write,
                         fs::perm_options::remove, error);
         return !error;
       }},
#ifdef _WIN32
      {"hidden",
       [] { return SetFileAttributesA(kName, FILE_ATTRIBUTE_HIDDEN) != 0; }},
      {"system",
       [] { return SetFileAttributesA(kName, FILE_ATTRIBUTE_SYSTEM) != 0; }},
#endif
  };
  for (const auto& m : marks) {
    std::error_code ignored;
    if (fs::exists(kName, ignored)) {
      fs::permissions(kName, fs::perms::owner_all, fs::perm_options::add,
                      ignored);
#ifdef _WIN32
      SetFileAttributesA(kName, FILE_ATTRIBUTE_NORMAL);
#endif
      fs::remove(kName, ignored);
    }
    write(kName, "game demo 1\n");
    AsideGuard guard;
    ASSERT_TRUE(guard.watch(kName, &problem_)) << problem_ << m.what;
    ASSERT_TRUE(m.mark()) << m.what;
    EXPECT_EQ(found(guard), AsideState::kChanged) << m.what;
  }
  std::error_code ignored;
  fs::permissions(kName, fs::perms::owner_all, fs::perm_options::add, ignored);
#ifdef _WIN32
  SetFileAttributesA(kName, FILE_ATTRIBUTE_NORMAL);
#endif
}

TEST_F(InFolder, AGuardThatWatchesNothingFindsItGone) {
  AsideGuard guard;
  EXPECT_EQ(found(guard), AsideState::kGone);
  std::string problem;
  EXPECT_FALSE(guard.watch(kName, &problem));
  EXPECT_EQ(problem, describeSystemError(kNoSuchEntry));
  EXPECT_EQ(found(guard), AsideState::kGone);
}

TEST_F(InFolder, AReleasedFileCanBeRenamedAndTheNoteStays) {
  write(kName, "game demo 1\n");
  AsideGuard guard;
  ASSERT_TRUE(guard.watch(kName, &problem_)) << problem_;
  guard.release();
  std::error_code error;
  fs::rename(kName, "DEMO1.DMO", error);
  EXPECT_FALSE(error) << error.message();
  EXPECT_EQ(found(guard), AsideState::kGone);
}

#ifndef _WIN32
using InFolderDeathTest = InFolder;

// A guard opens what it watches, and a FIFO would keep a blocking open
// waiting for a writer for good: the watch of each entry runs in a child
// that an alarm ends, should it wait.
TEST_F(InFolderDeathTest, OnlyARegularFileIsWatchedAndNoOpenWaits) {
  write("DEMO1.ORG", "game demo 1\n");
  const struct {
    const char* what;
    std::function<bool()> make;
  } entries[] = {
      {"a FIFO", [] { return mkfifo(kName, 0644) == 0; }},
      {"a link to a file", [] { return symlink("DEMO1.ORG", kName) == 0; }},
      {"a link to a FIFO",
       [] {
         return mkfifo("DEMO1.FIFO", 0644) == 0 &&
                symlink("DEMO1.FIFO", kName) == 0;
       }},
      {"a folder", [] { return mkdir(kName, 0755) == 0; }},
  };
  for (const auto& entry : entries) {
    std::error_code ignored;
    fs::remove_all(kName, ignored);
    fs::remove("DEMO1.FIFO", ignored);
    ASSERT_TRUE(entry.make()) << entry.what;
    EXPECT_EXIT(
        {
          alarm(30);
          AsideGuard guard;
          std::string problem;
          const bool watched = guard.watch(kName, &problem);
          std::_Exit(!watched && problem == "not a regular file" &&
                             found(guard) == AsideState::kGone
                         ? 0
                         : 3);
        },
        ::testing::ExitedWithCode(0), "")
        << entry.what;
  }
}

// Writes |name| anew with as many bytes as before, until its change time
// has moved off |noted| (a write within the system clock's grain leaves it
// as it was); with |keepTime| its last write time is put back after each
// write, as a tool that hides its work does. Gives the change time now, or
// false where the file could not be written.
bool writeSameSize(const char* name, const struct timespec& noted,
                   bool keepTime, struct timespec* changed) {
  struct stat before;
  if (stat(name, &before) != 0) return false;
  for (int round = 0; round < 100000; ++round) {
    {
      std::fstream out(name, std::ios::in | std::ios::out | std::ios::binary);
      out.seekp(0);
      out << (round % 2 == 0 ? 'G' : 'g');
      out.close();
      if (out.fail()) return false;
    }
    if (keepTime) {
      const struct timespec times[2] = {before.st_atim, before.st_mtim};
      if (utimensat(AT_FDCWD, name, times, 0) != 0) return false;
    }
    struct stat now;
    if (stat(name, &now) != 0 || now.st_size != before.st_size) return false;
    if (now.st_ctim.tv_sec != noted.tv_sec ||
        now.st_ctim.tv_nsec != noted.tv_nsec) {
      *changed = now.st_ctim;
      return true;
    }
  }
  return false;
}

// A write that leaves the size as it was is told by the change time alone,
// which no program can set back: to its fraction of a second, and whether
// or not the last write time is put back.
TEST_F(InFolder, AWriteOfTheSameSizeIsToldByTheChangeTime) {
  for (const bool keepTime : {false, true}) {
    // Within the second of the watch, where only the fraction tells; a
    // write that the clock puts in the next second is tried again.
    bool sameSecond = false;
    for (int attempt = 0; attempt < 20 && !sameSecond; ++attempt) {
      write(kName, "game demo 1\n");
      AsideGuard guard;
      ASSERT_TRUE(guard.watch(kName, &problem_)) << problem_;
      struct stat watched;
      ASSERT_EQ(stat(kName, &watched), 0);
      struct timespec changed;
      ASSERT_TRUE(writeSameSize(kName, watched.st_ctim, keepTime, &changed));
      if (keepTime) {
        struct stat now;
        ASSERT_EQ(stat(kName, &now), 0);
        ASSERT_EQ(now.st_mtim.tv_sec, watched.st_mtim.tv_sec);
        ASSERT_EQ(now.st_mtim.tv_nsec, watched.st_mtim.tv_nsec);
      }
      sameSecond = changed.tv_sec == watched.st_ctim.tv_sec;
      if (!sameSecond) continue;
      EXPECT_EQ(found(guard), AsideState::kChanged)
          << (keepTime ? "its last write time put back" : "written");
    }
    EXPECT_TRUE(sameSecond) << "no write fell within the second of its watch";
  }
}

// The descriptors that a program started now has open, one target a line.
std::string descriptorsOfAProgram() {
  {
    std::ofstream script("descriptors");
    script << "#!/bin/sh\nfor f in /proc/$$/fd/*; do readlink \"$f\"; done > "
              "open.txt\nexit 0\n";
  }
  fs::permissions("descriptors", fs::perms::owner_all);
  const CommandResult result = runCommandLine("descriptors");
  EXPECT_EQ(result.kind, CommandResult::kDone) << result.problem;
  EXPECT_EQ(result.programStatus, 0);
  std::string content;
  std::ifstream in("open.txt");
  std::string line;
  while (std::getline(in, line)) content += line + "\n";
  return content;
}

TEST_F(InFolder, TheGameInheritsNoDescriptorOfTheFileWatched) {
  write(kName, "game demo 1\n");
  AsideGuard guard;
  ASSERT_TRUE(guard.watch(kName, &problem_)) << problem_;
  const std::string open = descriptorsOfAProgram();
  EXPECT_NE(open, "");
  EXPECT_EQ(open.find(kName), std::string::npos) << open;
  // The guard holds it all the same.
  EXPECT_EQ(found(guard), AsideState::kSame);
}

TEST_F(InFolder, AFolderRemovedUnderTheProgramIsTold) {
  EXPECT_FALSE(currentFolderRemoved());
  fs::remove_all(folder_);
  EXPECT_TRUE(currentFolderRemoved());
}
#endif

TEST(StrayAsideEntries, OnlyTheExactNameAsARegularFileIsTheLaunchsOwn) {
  struct Case {
    FolderEntry entry;
    int demo;  // -1: not a stray
    const char* why;
  } cases[] = {
      {{"DEMO1.TEMP_DMO", EntryKind::kFile}, -1, ""},
      {{"DEMO3.TEMP_DMO", EntryKind::kFile}, -1, ""},
      {{"demo1.temp_dmo", EntryKind::kFile},
       0,
       "a launch names it DEMO1.TEMP_DMO"},
      {{"Demo2.Temp_Dmo", EntryKind::kFile},
       1,
       "a launch names it DEMO2.TEMP_DMO"},
      {{"DEMO1.TEMP_DMO", EntryKind::kFolder}, 0, "it is a folder"},
      {{"demo3.TEMP_DMO", EntryKind::kFolder}, 2, "it is a folder"},
      {{"DEMO2.TEMP_DMO", EntryKind::kLink}, 1, "it is a symbolic link"},
      {{"DEMO3.TEMP_DMO", EntryKind::kOther}, 2, "it is not a regular file"},
      // Names that do not answer to an aside name are no business of it.
      {{"DEMO1.DMO", EntryKind::kFolder}, -1, ""},
      {{"DEMO1.TEMP_DMO_old", EntryKind::kFile}, -1, ""},
      {{"DEMO4.TEMP_DMO", EntryKind::kFile}, -1, ""},
      {{"DEMO1.TEMP_DM", EntryKind::kLink}, -1, ""},
  };
  for (const Case& c : cases) {
    const std::vector<StrayAsideEntry> strays = strayAsideEntries({c.entry});
    if (c.demo < 0) {
      EXPECT_TRUE(strays.empty()) << c.entry.name;
      continue;
    }
    ASSERT_EQ(strays.size(), 1u) << c.entry.name;
    EXPECT_EQ(strays[0].entry.name, c.entry.name);
    EXPECT_EQ(strays[0].demo, c.demo) << c.entry.name;
    EXPECT_EQ(whyNotAside(strays[0]), c.why) << c.entry.name;
  }
}

TEST(StrayAsideEntries, VariantsBesideTheExactFileAreStraysAndTheFileIsNot) {
  // In the order of the demo files and their names, whatever the listing's.
  const std::vector<StrayAsideEntry> strays = strayAsideEntries({
      {"demo2.TEMP_DMO", EntryKind::kFile},
      {"demo1.temp_dmo", EntryKind::kFile},
      {"DEMO1.TEMP_DMO", EntryKind::kFile},
      {"DEMO2.TEMP_DMO", EntryKind::kFile},
      {"DEMO2.temp_dmo", EntryKind::kFolder},
  });
  ASSERT_EQ(strays.size(), 3u);
  EXPECT_EQ(strays[0].entry.name, "demo1.temp_dmo");
  EXPECT_EQ(strays[0].demo, 0);
  EXPECT_EQ(strays[1].entry.name, "DEMO2.temp_dmo");
  EXPECT_EQ(strays[1].demo, 1);
  EXPECT_EQ(strays[2].entry.name, "demo2.TEMP_DMO");
}

}  // namespace
