#include "checker/path_lookup.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A game folder of its own for each test, made afresh.
class PathLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the folder's, so tests of different names do not meet.
    // What an interrupted run left behind goes first, or an old file could turn a kMissing into a
    // kFound.
    folder_ = fs::temp_directory_path() /
              (std::string("ambershore-check-") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "MODS");
    // Each stream is a temporary, closed at the end of its statement, so the file is complete
    // before a lookup. Its content does not matter: only its name and kind are looked at.
    std::ofstream(folder_ / "MODS" / "NIGHT.ARC") << "archive";
    std::ofstream(folder_ / "TOP.ARC") << "archive";
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string folder() const { return folder_.string(); }

 private:
  fs::path folder_;
};

TEST_F(PathLookupTest, FindsFilesRelativeToTheGameFolder) {
  EXPECT_EQ(lookUpPath(folder(), "MODS/NIGHT.ARC").state, PathState::kFound);
  EXPECT_EQ(lookUpPath(folder(), "TOP.ARC").state, PathState::kFound);
  EXPECT_EQ(lookUpPath(folder(), "./MODS/../TOP.ARC").state, PathState::kFound);
  EXPECT_EQ(lookUpPath(folder(), "MODS/DAY.ARC").state, PathState::kMissing);
  EXPECT_EQ(lookUpPath(folder(), "NOPE/NIGHT.ARC").state, PathState::kMissing);
  // An empty group leaves the folder alone, which is no archive.
  EXPECT_EQ(lookUpPath(folder(), "MODS/").state, PathState::kFolder);
  // An empty path joined to the folder is still the folder, so the answer is kFolder and not
  // kMissing.
  EXPECT_EQ(lookUpPath(folder(), "").state, PathState::kFolder);
}

TEST_F(PathLookupTest, AnAbsolutePathStandsForItself) {
  // The folder given to the lookup need not exist: an absolute path is not joined to it.
  const std::string absolute =
      (fs::absolute(folder()) / "MODS" / "NIGHT.ARC").generic_string();
  EXPECT_EQ(lookUpPath("elsewhere", absolute).state, PathState::kFound);
}

// The same on either system: the launch's system decides how the names
// are taken, whichever system the checker runs on.
TEST_F(PathLookupTest, TakesNamesAsTheLaunchsSystemTakesThem) {
  struct Case {
    TargetSystem system;
    const char* path;
    PathState state;
    const char* found;
  } const cases[] = {
      {TargetSystem::kWindows, "mods\\night.arc", PathState::kFound, ""},
      {TargetSystem::kWindows, "MODS/Night.ARC", PathState::kFound, ""},
      {TargetSystem::kWindows, "mods", PathState::kFolder, ""},
      {TargetSystem::kWindows, "MODS\\DAY.ARC", PathState::kMissing, ""},
      {TargetSystem::kPosix, "MODS/NIGHT.ARC", PathState::kFound, ""},
      {TargetSystem::kPosix, "mods/Night.arc", PathState::kOtherCase,
       "MODS/NIGHT.ARC"},
      {TargetSystem::kPosix, "top.arc", PathState::kOtherCase, "TOP.ARC"},
      {TargetSystem::kPosix, "mods/", PathState::kFolder, ""},
      {TargetSystem::kPosix, "mods/DAY.ARC", PathState::kMissing, ""},
      // A POSIX launch takes a backslash as part of a name, which Linux
      // looks up as it stands and Windows cannot.
      {TargetSystem::kPosix, "MODS\\NIGHT.ARC",
       kHostSystem == TargetSystem::kPosix ? PathState::kMissing
                                           : PathState::kUncheckable,
       ""},
  };
  for (const Case& c : cases) {
    const PathLookup lookup = lookUpPath(folder(), c.path, c.system);
    EXPECT_EQ(lookup.state, c.state) << c.path;
    EXPECT_EQ(lookup.found, c.found) << c.path;
  }
}

#ifdef _WIN32
TEST_F(PathLookupTest, WindowsPathsAreCheckedAndLetterCaseDoesNotMatter) {
  EXPECT_TRUE(checkableHere("C:\\GAMES\\MODS\\NIGHT.ARC"));
  EXPECT_EQ(lookUpPath(folder(), "mods\\night.arc").state, PathState::kFound);
  EXPECT_EQ(lookUpPath(folder(), "C:\\no such folder\\X.ARC").state,
            PathState::kMissing);
}
#else
// A launch here passes the path as it stands, and the programs look that
// name up: a backslash, or a drive's colon, is one more byte of a name.
TEST_F(PathLookupTest, ABackslashIsPartOfANameHere) {
  EXPECT_TRUE(checkableHere("C:\\GAMES\\MODS\\NIGHT.ARC"));
  EXPECT_TRUE(checkableHere("MODS\\NIGHT.ARC"));
  EXPECT_EQ(lookUpPath(folder(), "MODS\\NIGHT.ARC").state, PathState::kMissing);
  EXPECT_EQ(lookUpPath(folder(), "C:\\GAMES\\NIGHT.ARC").state,
            PathState::kMissing);
  std::ofstream(fs::path(folder()) / "MODS\\NIGHT.ARC") << "archive";
  std::ofstream(fs::path(folder()) / "C:\\NIGHT.ARC") << "archive";
  EXPECT_EQ(lookUpPath(folder(), "MODS\\NIGHT.ARC").state, PathState::kFound);
  EXPECT_EQ(lookUpPath(folder(), "C:\\NIGHT.ARC").state, PathState::kFound);
  EXPECT_EQ(lookUpPath(folder(), "mods\\night.arc").state,
            PathState::kOtherCase);
}

// A Windows launch's drive is nowhere here; its backslashes separate.
TEST_F(PathLookupTest, AWindowsDriveCannotBeCheckedHere) {
  EXPECT_FALSE(
      checkableHere("C:\\GAMES\\MODS\\NIGHT.ARC", TargetSystem::kWindows));
  EXPECT_FALSE(checkableHere("c:/games/NIGHT.ARC", TargetSystem::kWindows));
  EXPECT_TRUE(checkableHere("MODS\\NIGHT.ARC", TargetSystem::kWindows));
  EXPECT_TRUE(checkableHere("C", TargetSystem::kWindows));
  EXPECT_EQ(lookUpPath(folder(), "C:\\GAMES\\NIGHT.ARC", TargetSystem::kWindows)
                .state,
            PathState::kUncheckable);
}

TEST_F(PathLookupTest, NamesTheFileFoundInOtherLetterCase) {
  PathLookup lookup = lookUpPath(folder(), "mods/Night.arc");
  EXPECT_EQ(lookup.state, PathState::kOtherCase);
  EXPECT_EQ(lookup.found, "MODS/NIGHT.ARC");
  // Names that are there as written stay as written.
  lookup = lookUpPath(folder(), "./MODS//night.ARC");
  EXPECT_EQ(lookup.state, PathState::kOtherCase);
  EXPECT_EQ(lookup.found, "./MODS//NIGHT.ARC");
  EXPECT_EQ(lookUpPath(folder(), "mods/").state, PathState::kFolder);
  EXPECT_EQ(lookUpPath(folder(), "mods/DAY.ARC").state, PathState::kMissing);
}

// Of a name's letter cases, the one spelt as written is walked into first.
// Beside each such folder stand seven others, so that the order in which a
// folder lists its entries seldom puts it first: each of the others holds
// the file as written, which only the one spelt so must hide.
TEST_F(PathLookupTest, WalksIntoTheFolderSpeltAsWrittenFirst) {
  const char* const folders[][8] = {
      {"Mods", "MODS", "mods", "mODS", "MoDs", "mOdS", "MOds", "moDS"},
      {"Demo", "DEMO", "demo", "dEMO", "DeMo", "dEmO", "DEmo", "deMO"},
      {"Tape", "TAPE", "tape", "tAPE", "TaPe", "tApE", "TApe", "taPE"},
  };
  for (const auto& names : folders) {
    for (const char* name : names) {
      const fs::path inside = fs::path(folder()) / "walk" / name;
      fs::create_directories(inside);
      std::ofstream(inside / (name == names[0] ? "X.ARC" : "x.arc"))
          << "archive";
    }
    const std::string written = std::string("walk/") + names[0] + "/x.arc";
    const PathLookup lookup = lookUpPath(folder(), written);
    EXPECT_EQ(lookup.state, PathState::kOtherCase) << written;
    EXPECT_EQ(lookup.found, std::string("walk/") + names[0] + "/X.ARC");
  }
}
#endif

}  // namespace
