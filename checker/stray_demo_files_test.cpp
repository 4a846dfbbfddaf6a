/*
 * Runs strayDemoFiles on a real temporary folder and on a path that does not exist.
 */
#include "checker/stray_demo_files.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(StrayDemoFiles, NamesTheDmoFilesThatALaunchWouldDelete) {
  const fs::path folder =
      fs::temp_directory_path() / "ambershore-check-stray-demo-files";
  // Clears what an interrupted run may have left, which would otherwise add names to the result.
  fs::remove_all(folder);
  fs::create_directories(folder / "saved.dmo");  // a folder: not deleted
  for (const char* name :
       {"DEMO1.DMO", "DEMO2.DMO", "DEMO3.DMO", "DEMO4.DMO", "race.dmo",
        "DEMO1.TEMP_DMO", "notes.txt", "x.dmo.bak"})
    std::ofstream(folder / name) << "x";
  // The order is by byte value, so the capital D sorts before the small r.
  EXPECT_EQ(strayDemoFiles(folder.string()),
            (std::vector<std::string>{"DEMO4.DMO", "race.dmo"}));
  fs::remove_all(folder);
}

TEST(StrayDemoFiles, AFolderThatCannotBeReadHasNone) {
  EXPECT_TRUE(strayDemoFiles("no such folder here").empty());
}

}  // namespace
