/*
 * Checks the predicted fate of demo files against real folders, since the prediction rests on what
 * the file system finds. Each test fills a temporary folder, and most compare the complete list of
 * findings, so an extra warning fails as surely as a missing one. Some also look at the prediction
 * itself, for what gives no finding, such as a file that is simply moved aside.
 */
#include "checker/demo_files.h"

#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A folder of the test's own, holding files of the given names.
struct Folder {
  // The folder is named after the running test, which keeps the tests of this suite apart. What an
  // earlier run may have left there is removed first, as a stray file would change the findings.
  explicit Folder(const std::vector<const char*>& names)
      : path(
            fs::temp_directory_path() /
            (std::string("ambershore-demo-files-") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(path);
    fs::create_directories(path);
    // The stream is a temporary, so the file is written and closed before the next name.
    for (const char* name : names) std::ofstream(path / name) << "x";
  }
  ~Folder() { fs::remove_all(path); }
  std::vector<std::string> findings() const {
    Findings found;
    checkDemoFiles(path.string(), found);
    std::vector<std::string> texts;
    // The severity is put in front of the text so that one comparison covers both.
    for (const Finding& f : found.inOrder())
      texts.push_back(std::string(f.severity == Severity::kError
                                      ? "error: "
                                      : "warning: ") +
                      f.text);
    return texts;
  }
  fs::path path;
};

// The three files are moved aside before the clean-up, and notes.txt does not match its pattern.
TEST(DemoFiles, TheGameFilesAloneGiveNothing) {
  Folder folder({"DEMO1.DMO", "DEMO2.DMO", "DEMO3.DMO", "notes.txt"});
  EXPECT_EQ(folder.findings(), std::vector<std::string>{});
  const DemoFilePrediction prediction = predictDemoFiles(folder.path.string());
  EXPECT_EQ(prediction.games[1].movedAside, "DEMO2.DMO");
  EXPECT_TRUE(prediction.deleted.empty());
}

// DEMO3.DMO is missing, which gives no finding. x.dmo.bak and DEMO1.TEMP_DMO_old only resemble the
// names looked for: neither ends in .dmo, and the second is no aside name.
TEST(DemoFiles, NamesWhatEveryLaunchDeletesAndNothingItLeaves) {
  Folder folder({"DEMO1.DMO", "DEMO2.DMO", "DEMO4.DMO", "race.dmo", "x.dmo.bak",
                 "DEMO1.TEMP_DMO_old"});
  fs::create_directories(folder.path / "saved.dmo");  // a folder stays
#ifndef _WIN32
  // A FIFO stays too: del deletes only files and links.
  ASSERT_EQ(mkfifo((folder.path / "pipe.dmo").c_str(), 0600), 0);
#endif
  EXPECT_EQ(folder.findings(),
            (std::vector<std::string>{
                "warning: every launch deletes the .dmo files in the game's "
                "folder other than DEMO1.DMO to DEMO3.DMO: 'DEMO4.DMO', "
                "'race.dmo'"}));
}

// DEMO1.DMO is named in the finding of its aside file and so does not appear again among the
// deleted files. DEMO3 has no file under its own name, so its text leaves out the part about
// deleting.
TEST(DemoFiles, ALeftoverAsideFileIsGivenBackByTheNextLaunch) {
  Folder folder({"DEMO1.TEMP_DMO", "DEMO1.DMO", "DEMO3.TEMP_DMO"});
  EXPECT_EQ(folder.findings(),
            (std::vector<std::string>{
                "warning: 'DEMO1.TEMP_DMO' holds the game's DEMO1.DMO, kept "
                "aside by a launch that did not end: the next launch gives it "
                "back when it ends, deleting the 'DEMO1.DMO' there now; "
                "'ambershore --restore' does the same without launching",
                "warning: 'DEMO3.TEMP_DMO' holds the game's DEMO3.DMO, kept "
                "aside by a launch that did not end: the next launch gives it "
                "back when it ends; 'ambershore --restore' does the same "
                "without launching"}));
}

#ifndef _WIN32
TEST(DemoFiles, AnythingButTheLaunchsOwnFileUnderAnAsideNameIsAnError) {
  Folder folder({"DEMO1.DMO", "DEMO2.DMO"});
  ASSERT_EQ(mkfifo((folder.path / "DEMO1.TEMP_DMO").c_str(), 0600), 0);
  // The target is relative to the link's own folder, so the link leads to a regular file. It is
  // refused all the same, for being a link.
  fs::create_symlink("DEMO2.DMO", folder.path / "DEMO2.TEMP_DMO");
  const std::string tail =
      ": every launch and 'ambershore --restore' refuse to start while it "
      "is there; rename or remove it";
  EXPECT_EQ(folder.findings(),
            (std::vector<std::string>{
                "error: 'DEMO1.TEMP_DMO' is not the game's DEMO1.DMO set "
                "aside by a launch (it is not a regular file), yet it "
                "answers to DEMO1.TEMP_DMO" +
                    tail,
                "error: 'DEMO2.TEMP_DMO' is not the game's DEMO2.DMO set "
                "aside by a launch (it is a symbolic link), yet it answers "
                "to DEMO2.TEMP_DMO" +
                    tail}));
  // Neither holds the game's file, so the game's own are moved aside.
  const DemoFilePrediction prediction = predictDemoFiles(folder.path.string());
  // An empty aside is what lets a file be moved, but the strays still stop the launch.
  EXPECT_TRUE(prediction.games[0].aside.empty());
  EXPECT_TRUE(prediction.games[1].aside.empty());
}

// Names in other letter case are other files only where the file system
// tells letter case apart.
TEST(DemoFiles, LetterCaseVariantsAreToldApartFromTheGameFile) {
  // One case for each game file: an exact name with a variant beside it, two variants without the
  // exact name, and a single variant.
  Folder folder(
      {"DEMO1.DMO", "demo1.dmo", "Demo2.dmo", "demo2.DMO", "demo3.dmo"});
  // The error comes first although DEMO1 is looked at before DEMO2, so inOrder() does not keep the
  // order in which findings were added. The two variants of DEMO2.DMO are not listed as deleted
  // too, because the error already names them.
  EXPECT_EQ(
      folder.findings(),
      (std::vector<std::string>{
          "error: there is no 'DEMO2.DMO', but 'Demo2.dmo' and 'demo2.DMO', "
          "which differ from it only in letter case: the launch cannot tell "
          "which is the game's, refuses to move either aside and launches "
          "nothing; rename the game's to 'DEMO2.DMO'",
          "warning: 'demo1.dmo' stands beside 'DEMO1.DMO', which the launch "
          "keeps aside as the game's DEMO1.DMO: every launch deletes "
          "'demo1.dmo'"}));
  // One variant alone is the game's file, and is moved aside.
  EXPECT_EQ(predictDemoFiles(folder.path.string()).games[2].movedAside,
            "demo3.dmo");
}
#endif

}  // namespace
