#include "platform/program_lookup.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace fs = std::filesystem;

namespace {

// A folder of the game's, looked at from elsewhere, and PATH put back after.
class ProgramLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (fs::temp_directory_path() / "ambershore-lookup-XXXXXX").string();
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    root_ = pattern;
    const char* path = std::getenv("PATH");
    hadPath_ = path != nullptr;
    if (hadPath_) savedPath_ = path;
  }
  void TearDown() override {
    if (hadPath_)
      setenv("PATH", savedPath_.c_str(), 1);
    else
      unsetenv("PATH");
    fs::remove_all(root_);
  }

  // An executable file at |path|, in its folder, made first.
  static void writeProgram(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
  }

  fs::path root_;
  bool hadPath_ = false;
  std::string savedPath_;
};

TEST_F(ProgramLookupTest, AnEmptyEntryOfPathIsTheGamesFolder) {
  const std::string game = (root_ / "game").string();
  const std::string elsewhere = (root_ / "elsewhere").string();
  writeProgram(root_ / "game" / "QUILLBOX.EXE");
  fs::create_directories(elsewhere);
  struct Case {
    std::string path;
    bool found;
  };
  const Case cases[] = {
      {elsewhere, false},
      {":" + elsewhere, true},
      {elsewhere + ":", true},
      {elsewhere + "::" + elsewhere, true},
      {"", true},
  };
  for (const Case& c : cases) {
    setenv("PATH", c.path.c_str(), 1);
    EXPECT_EQ(findOnPath(game, "QUILLBOX.EXE"),
              c.found ? game + "/QUILLBOX.EXE" : "")
        << "PATH=" << c.path;
  }
}

TEST_F(ProgramLookupTest, AProgramIsFoundThroughALinkToIt) {
  const fs::path game = root_ / "game";
  const fs::path bin = root_ / "bin";
  writeProgram(bin / "talvor");
  fs::create_directories(bin / "folder");
  fs::create_directories(game);
  fs::create_symlink(bin / "talvor", game / "TALVOR.EXE");
  fs::create_symlink(bin / "talvor", bin / "QUILLBOX.EXE");
  // Links to what is no program are passed over.
  fs::create_symlink(bin / "folder", game / "FOLDER.EXE");
  fs::create_symlink(bin / "gone", game / "GONE.EXE");
  setenv("PATH", bin.c_str(), 1);
  EXPECT_EQ(findProgram(game.string(), "TALVOR.EXE"),
            (game / "TALVOR.EXE").string());
  EXPECT_EQ(findProgram(game.string(), "QUILLBOX.EXE"),
            (bin / "QUILLBOX.EXE").string());
  EXPECT_EQ(findProgram(game.string(), "FOLDER.EXE"), "");
  EXPECT_EQ(findProgram(game.string(), "GONE.EXE"), "");
  EXPECT_FALSE(onlyUnexecutableProgram(game.string(), "GONE.EXE"));
}

TEST_F(ProgramLookupTest, OfSeveralLetterCasesTheFirstInByteOrderIsTaken) {
  setenv("PATH", "/nonexistent", 1);
  std::ofstream(root_ / "probe");
  if (fs::exists(root_ / "PROBE"))
    GTEST_SKIP() << "the file system folds letter case";
  // The same four names made in two orders, so that no order in which a
  // folder lists them can choose for the lookup.
  const char* const names[] = {"tOOL.EXE", "Tool.exe", "TOOL.EXE", "tool.Exe"};
  for (bool reversed : {false, true}) {
    const fs::path folder = root_ / (reversed ? "reversed" : "forward");
    for (int i = 0; i < 4; ++i)
      writeProgram(folder / names[reversed ? 3 - i : i]);
    EXPECT_EQ(findProgram(folder.string(), "Tool.EXE"),
              (folder / "TOOL.EXE").string())
        << folder;
    // The one spelt exactly so comes before all of them.
    EXPECT_EQ(findProgram(folder.string(), "tool.Exe"),
              (folder / "tool.Exe").string())
        << folder;
  }
}

}  // namespace
