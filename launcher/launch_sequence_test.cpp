/*
 * Runs launches and restores against a game folder held in memory, so that no program starts and
 * no file on disk moves. FakeFolder hands out a LaunchPlatform whose callbacks write down the
 * commands they are given and carry them out on a set of names. A test fills the folder and its
 * failure switches first, then calls launchModification, restoreInterruptedLaunch or
 * leftAsideLine, and last compares the recorded steps, the status, the text on both streams and
 * the names left over. The callbacks reach the folder through a plain pointer, so it must outlive
 * the platform made from it, and what one run leaves there is what a second run on it finds.
 */
#include "launcher/launch_sequence.h"

#include <cerrno>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/text_utils.h"

namespace {

// A game folder as a set of names, and the steps a launch runs, recorded and
// done on it: enough to see what a launch decides from what its steps did.
struct FakeFolder {
  // Being a sorted set, it lists its names in byte order, with capitals before small letters.
  // Tests that expect several messages in a row lean on this: "Demo2.Dmo" comes before
  // "demo2.dmo". Two spellings of one name are two entries here.
  std::set<std::string> names;
  // A name in here is also spared by deleteIfThere, so it stands for a file that can be neither
  // renamed nor deleted.
  std::set<std::string> renameFails;  // renaming these fails, disk full
  // Holds program names as they open a command line, such as "QUILLBOX.EXE", matched exactly. The
  // line is still recorded before the program is found missing.
  std::set<std::string> missingPrograms;
  std::map<std::string, EntryKind> kinds;      // a name not here is a file
  // These are added to |names| and |kinds| when the game's line is run, so a listing taken before
  // that does not show them and one taken after it does.
  std::map<std::string, EntryKind> gameMakes;  // entries the game makes
  SystemError listError = 0;
  // The watch over the files aside: what a check finds (as it was, when not
  // here), the checks and the watches that fail, and a folder removed
  // during the game.
  std::map<int, AsideState> asideFound;
  // The keys here, as in |asideFound| and |watchFails|, count the demo files from 0, so key 1 is
  // DEMO2.DMO. The recorded lines count from 1.
  std::map<int, std::string> checkFails;  // and why
  std::map<int, std::string> watchFails;  // and why
  bool removed = false;
  // Off by default, so that a plain launch records exactly its nine commands and can be compared
  // with nineCommands.
  bool logWatches = false;  // the watch's calls go to |lines| too
  // The exit code handed back for a program that is not missing, the archive tool and the game
  // alike.
  int programStatus = 0;
  std::vector<std::string> lines;
  // How many lines had run at each wait for the launch's programs, and
  // whether the wait saw them all end.
  std::vector<std::size_t> waits;
  // When false, the wait reports a failure with a reason, as if a program of the launch were still
  // running.
  bool programsEnd = true;

  // Tells a demo file by its last four characters, in any letter case. "DEMO1.TEMP_DMO" ends in
  // "_DMO", not ".dmo", so a file set aside survives the deletion of *.dmo. A name that is just
  // ".dmo" does not count, since there must be something before the ending.
  static bool isDemo(const std::string& name) {
    return name.size() > 4 &&
           compareNoCase(name.substr(name.size() - 4).c_str(), ".dmo") == 0;
  }

  // Records the line, takes the text before its first space as the program's name, and builds the
  // result from that name alone. The line is recorded first, so a missing program still counts
  // among the steps that ran.
  CommandResult runProgram(const char* line) {
    lines.emplace_back(line);
    const std::string text = line;
    const std::string program = text.substr(0, text.find(' '));
    if (program == "TALVOR.EXE") {
      // The entries appear whatever the result below turns out to be, and a kind given here
      // replaces one already held for that name.
      for (const auto& made : gameMakes) {
        names.insert(made.first);
        kinds[made.first] = made.second;
      }
    }
    CommandResult result;
    if (missingPrograms.count(program) > 0) {
      // A program that could not be started is reported through |kind| and |problem|. One that ran
      // leaves |kind| at its default and differs only in its exit code, which lets the tests tell
      // the two apart.
      result.kind = CommandResult::kNotStarted;
      result.problem = program + ": program not found";
    } else {
      result.programStatus = programStatus;
    }
    return result;
  }

  // Its names are matched exactly; the one pattern is the demo files'.
  CommandResult deleteIfThere(const char* pattern) {
    // The pattern is only written down. What goes is decided by isDemo, so a launch that passed
    // another pattern would show up in |lines| and not in the names deleted.
    lines.push_back(std::string("delete ") + pattern);
    bool any = false;
    // Erasing from a set invalidates the iterator to the erased name, so the loop goes on from the
    // one that erase returns and steps forward itself only past a name it keeps.
    for (auto i = names.begin(); i != names.end();) {
      if (isDemo(*i) && renameFails.count(*i) == 0) {
        i = names.erase(i);
        any = true;
      } else {
        ++i;
      }
    }
    CommandResult result;
    // Demo files that are all undeletable give this result too: the fake reports no failure for
    // them, and the trouble shows later, when a restore finds its name taken.
    if (!any) result.kind = CommandResult::kNothingToDo;
    return result;
  }

  // The order of the checks matters. A source that is not there is nothing to do even when the
  // target exists; a target that is there refuses the rename before any disk failure is looked at.
  // An entry's kind stays under its old name, so a renamed entry is listed as a regular file
  // unless |kinds| has its new name.
  CommandResult renameIfThere(const std::string& from, const std::string& to) {
    lines.push_back("rename " + from + " " + to);
    CommandResult result;
    if (names.count(from) == 0) {
      result.kind = CommandResult::kNothingToDo;
    } else if (names.count(to) > 0) {
      result.kind = CommandResult::kFailed;
      result.problem =
          "ren: " + to + " already exists; " + from + " left unchanged";
    } else if (renameFails.count(from) > 0) {
      result.kind = CommandResult::kFailed;
      result.problem = "ren: " + from + ": No space left on device";
    } else {
      names.erase(from);
      names.insert(to);
    }
    return result;
  }

  // Writes the number counted from 1, so that "watch 2" speaks of DEMO2.DMO although |n| is 1
  // there.
  void note(const char* what, int n) {
    if (logWatches)
      lines.push_back(std::string(what) + " " + std::to_string(n + 1));
  }

  // The watch over the files aside, as the folder says it goes.
  class Watch : public AsideWatch {
   public:
    // Borrows the folder and keeps no state of its own, so two platforms made from one folder see
    // the same watches.
    explicit Watch(FakeFolder* folder) : folder_(folder) {}
    // The call is noted before its outcome is known, so a watch that fails is in |lines| as well.
    bool watch(int n, std::string* err) override {
      folder_->note("watch", n);
      const auto fails = folder_->watchFails.find(n);
      if (fails == folder_->watchFails.end()) return true;
      *err = fails->second;
      return false;
    }
    // A failure set for |n| wins over a state set for it, and leaves |*state| untouched: the
    // caller may read the state only when this gives true.
    bool check(int n, AsideState* state, std::string* err) override {
      folder_->note("check", n);
      const auto fails = folder_->checkFails.find(n);
      if (fails != folder_->checkFails.end()) {
        *err = fails->second;
        return false;
      }
      const auto found = folder_->asideFound.find(n);
      *state = found == folder_->asideFound.end() ? AsideState::kSame
                                                  : found->second;
      return true;
    }
    void release(int n) override { folder_->note("release", n); }
    bool folderRemoved() override { return folder_->removed; }

   private:
    FakeFolder* folder_;
  };

  // Every callback holds |this|, so the folder must stay where it is, neither copied elsewhere nor
  // destroyed, while the platform is in use. A test may replace single callbacks in the platform
  // it gets back.
  LaunchPlatform platform() {
    LaunchPlatform platform;
    platform.runCommandLine = [this](const char* line) {
      return runProgram(line);
    };
    // Its steps find their names in the set itself, not in a listing.
    platform.renameIfThere = [this](const char* from, const char* to,
                                    LaunchPlatform::Listed) {
      return renameIfThere(from, to);
    };
    platform.deleteIfThere = [this](const char* pattern,
                                    LaunchPlatform::Listed) {
      return deleteIfThere(pattern);
    };
    // Notes how many lines had run by the time of the wait, which places the wait among the
    // commands without adding a line to them. The report is left unused here; the test of the
    // waiting lines puts in its own callback.
    platform.awaitPrograms = [this](const LaunchProcesses::WaitReport&,
                                    std::string* err) {
      waits.push_back(lines.size());
      if (!programsEnd)
        *err = "ambershore: 1 program of the launch did not end";
      return programsEnd;
    };
    // Builds the listing anew at each call, so it follows the renames, deletions and entries made
    // by the game up to then.
    platform.list = [this]() {
      FolderListing listing;
      for (const std::string& name : names) {
        const auto kind = kinds.find(name);
        listing.entries.push_back(FolderEntry{
            name, kind == kinds.end() ? EntryKind::kFile : kind->second});
      }
      // The entries are filled in even when the listing is marked unread. Code that looked at the
      // entries alone would find the demo files and go on, and the tests with a |listError| would
      // catch it.
      if (listError != 0)
        listing.unread =
            "cannot read the folder: " + describeSystemError(listError);
      return listing;
    };
    platform.aside = std::make_shared<Watch>(this);
    return platform;
  }
};

// One launch of |mod| in |folder|: its status, and what it wrote.
struct Launch {
  int status;
  std::string out;
  std::string err;
};

// Takes the folder by pointer, since the caller goes on to look at what the launch did to it. The
// two streams are kept apart, so that a message on the wrong one fails a test.
Launch launchIn(FakeFolder* folder, const Modification& mod,
                const char* modDirectory) {
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      launchModification(mod, modDirectory, folder->platform(), out, err);
  return Launch{status, out.str(), err.str()};
}

// All three moves are expected even where a demo file is not there: the step is still run and has
// nothing to do.
const std::vector<std::string> kMoveAside = {
    "rename DEMO1.DMO DEMO1.TEMP_DMO",
    "rename DEMO2.DMO DEMO2.TEMP_DMO",
    "rename DEMO3.DMO DEMO3.TEMP_DMO",
};
const char kDeleteDemos[] = "delete *.dmo";
const std::vector<std::string> kRestore = {
    "rename DEMO1.TEMP_DMO DEMO1.DMO",
    "rename DEMO2.TEMP_DMO DEMO2.DMO",
    "rename DEMO3.TEMP_DMO DEMO3.DMO",
};

// The nine are three moves aside, the archive tool, the game, one deletion and three restores.
// Tests count on these places: index 3 is the extraction, 4 the game, 5 the deletion, and 6 to 8
// the restores.
std::vector<std::string> nineCommands(const std::string& extraction,
                                      const std::string& game) {
  std::vector<std::string> lines = kMoveAside;
  lines.push_back(extraction);
  lines.push_back(game);
  lines.push_back(kDeleteDemos);
  lines.insert(lines.end(), kRestore.begin(), kRestore.end());
  return lines;
}

// TALVOR.CFG is there to show that the deletion of *.dmo leaves other files alone. The names alone
// cannot tell the game's DEMO1.DMO from an extracted one; the recorded steps do that.
const std::set<std::string> kGameFolder = {"DEMO1.DMO", "DEMO2.DMO",
                                           "DEMO3.DMO", "TALVOR.CFG"};

TEST(LaunchModification, RunsTheNineCommandsInOrder) {
  FakeFolder folder;
  folder.names = kGameFolder;
  // The con name is the third argument and the group name the fourth. With an empty con, the
  // game's line must end after the group, with no " /x" part.
  const std::unique_ptr<Modification> modMade =
      Modification::make("Night Shift", "Map pack", "", "NIGHT.ARC");
  const Modification& mod = *modMade;
  const Launch launch = launchIn(&folder, mod, "C:\\GAMES\\MODS\\");
  EXPECT_EQ(folder.lines,
            nineCommands("QUILLBOX.EXE C:\\GAMES\\MODS\\NIGHT.ARC *.dmo",
                         "TALVOR.EXE /gC:\\GAMES\\MODS\\NIGHT.ARC"));
  EXPECT_EQ(launch.status, kLaunchDone);
  EXPECT_EQ(launch.out, "");
  EXPECT_EQ(launch.err, "");
  EXPECT_EQ(folder.names, kGameFolder);
}

// The folder starts empty, so the renames and the deletion find nothing, yet their lines are still
// recorded and the two program lines keep their places at index 3 and 4.
TEST(LaunchModification, BuildsBothCommandLinesFromFolderGroupAndCon) {
  struct Case {
    const char* folder;
    const char* con;
    const char* group;
    const char* extraction;
    const char* game;
  } cases[] = {
      // A con file: the folder text twice.
      {"C:\\M\\", "H.SCR", "H.ARC", "QUILLBOX.EXE C:\\M\\H.ARC *.dmo",
       "TALVOR.EXE /gC:\\M\\H.ARC /xC:\\M\\H.SCR"},
      // No con: the game line ends with the group.
      {"C:\\M\\", "", "H.ARC", "QUILLBOX.EXE C:\\M\\H.ARC *.dmo",
       "TALVOR.EXE /gC:\\M\\H.ARC"},
      // An empty group leaves the folder text alone.
      {"C:\\M\\", "", "", "QUILLBOX.EXE C:\\M\\ *.dmo", "TALVOR.EXE /gC:\\M\\"},
      {"C:\\M\\", "H.SCR", "", "QUILLBOX.EXE C:\\M\\ *.dmo",
       "TALVOR.EXE /gC:\\M\\ /xC:\\M\\H.SCR"},
      // An empty folder: bare names.
      {"", "H.SCR", "H.ARC", "QUILLBOX.EXE H.ARC *.dmo",
       "TALVOR.EXE /gH.ARC /xH.SCR"},
      {"", "", "", "QUILLBOX.EXE  *.dmo", "TALVOR.EXE /g"},
      // No separator: the folder runs straight into the name.
      {"mods", "", "x.arc", "QUILLBOX.EXE modsx.arc *.dmo",
       "TALVOR.EXE /gmodsx.arc"},
      // Nothing is quoted or escaped.
      {"my mods/", "a b.scr", "c d.arc", "QUILLBOX.EXE my mods/c d.arc *.dmo",
       "TALVOR.EXE /gmy mods/c d.arc /xmy mods/a b.scr"},
  };
  for (const Case& c : cases) {
    FakeFolder folder;
    const std::unique_ptr<Modification> modMade =
        Modification::make("name", "type", c.con, c.group);
    const Modification& mod = *modMade;
    launchIn(&folder, mod, c.folder);
    // An ASSERT, because the lines below index into the vector: with fewer than five lines they
    // would read past its end.
    ASSERT_EQ(folder.lines.size(), 9u);
    EXPECT_EQ(folder.lines[3], c.extraction) << "folder [" << c.folder << "]";
    EXPECT_EQ(folder.lines[4], c.game) << "folder [" << c.folder << "]";
    // What a checker shows of a launch is what the launch runs.
    CommandLines built;
    // Compares the text that buildCommandLines gives on its own with the same expected lines, so
    // the two ways to a command line cannot drift apart.
    buildCommandLines(mod, c.folder, &built);
    EXPECT_STREQ(built.extraction, c.extraction)
        << "folder [" << c.folder << "]";
    EXPECT_STREQ(built.game, c.game) << "folder [" << c.folder << "]";
  }
}

// A null folder must give the same lines as an empty one: the bare group and con names, with no
// text in front.
TEST(LaunchModification, MissingFolderCountsAsTheCurrentDirectory) {
  FakeFolder folder;
  const std::unique_ptr<Modification> modMade =
      Modification::make("n", "t", "C.CON", "G.ARC");
  const Modification& mod = *modMade;
  launchIn(&folder, mod, nullptr);
  ASSERT_EQ(folder.lines.size(), 9u);
  EXPECT_EQ(folder.lines[3], "QUILLBOX.EXE G.ARC *.dmo");
  EXPECT_EQ(folder.lines[4], "TALVOR.EXE /gG.ARC /xC.CON");
}

// The limit counts the whole line, not the name. "QUILLBOX.EXE D\" and "TALVOR.EXE /gD\" are 15
// characters each, so 1008 of the 2000 letters of the group fit, and the " *.dmo" and " /x" parts
// that would follow are lost.
TEST(LaunchModification, CutsBothLinesAt1023Characters) {
  std::string longGroup(2000, 'g');
  const std::unique_ptr<Modification> modMade =
      Modification::make("n", "t", "CON.SCR", longGroup.c_str());
  const Modification& mod = *modMade;
  FakeFolder folder;
  launchIn(&folder, mod, "D\\");
  ASSERT_EQ(folder.lines.size(), 9u);
  const std::string extraction = "QUILLBOX.EXE D\\";
  EXPECT_EQ(folder.lines[3],
            extraction + std::string(1023 - extraction.size(), 'g'));
  const std::string game = "TALVOR.EXE /gD\\";
  EXPECT_EQ(folder.lines[4], game + std::string(1023 - game.size(), 'g'));

  // A con that crosses the limit is cut inside its own text.
  std::string group(1000, 'a');
  const std::unique_ptr<Modification> crossingMade =
      Modification::make("n", "t", "LONGCON.SCR", group.c_str());
  const Modification& crossing = *crossingMade;
  FakeFolder other;
  launchIn(&other, crossing, "");
  ASSERT_EQ(other.lines.size(), 9u);
  EXPECT_EQ(other.lines[4].size(), 1023u);
  // "TALVOR.EXE /g" is 13 characters; with the group's 1000 and " /x" that makes 1016, which
  // leaves room for the 7 of "LONGCON". The extraction line comes to 13 + 1000 + 6 = 1019
  // characters and so stays whole.
  EXPECT_EQ(other.lines[4], "TALVOR.EXE /g" + group + " /xLONGCON");
  EXPECT_EQ(other.lines[3], "QUILLBOX.EXE " + group + " *.dmo");
}

// Owns the modification that the reference below names, and must stay defined before it: objects
// at this level in one file are initialised in the order in which they are written.
const std::unique_ptr<Modification> kNightShiftMade =
    Modification::make("Night Shift", "Map pack", "", "NIGHT.ARC");
const Modification& kNightShift = *kNightShiftMade;

TEST(LaunchModification, AMoveAsideThatFailsLaunchesNothingAndDeletesNothing) {
  // Each of the three in turn, so that no one of them goes unchecked.
  const char* const demoFiles[] = {"DEMO1.DMO", "DEMO2.DMO", "DEMO3.DMO"};
  for (std::size_t n = 0; n < 3; ++n) {
    const std::string demo = demoFiles[n];
    FakeFolder folder;
    folder.names = kGameFolder;
    folder.renameFails = {demo};
    const Launch launch = launchIn(&folder, kNightShift, "");
    // The files that did go aside come back; nothing else runs.
    std::vector<std::string> expected = kMoveAside;
    // The restore of file |n| is missing on purpose. It was not moved, so there is nothing of it
    // to give back, and the other two come back in their usual order. No deletion is expected
    // either, as that would take the file still under its own name.
    for (std::size_t m = 0; m < 3; ++m) {
      if (m != n) expected.push_back(kRestore[m]);
    }
    EXPECT_EQ(folder.lines, expected) << demo;
    // No program was started, so there is nothing to wait for.
    EXPECT_TRUE(folder.waits.empty()) << demo;
    EXPECT_EQ(launch.status, kLaunchFailed) << demo;
    EXPECT_EQ(launch.out, "ERROR: Could not move " + demo +
                              " aside; nothing was launched.\n");
    EXPECT_EQ(launch.err, "ren: " + demo + ": No space left on device\n");
    EXPECT_EQ(folder.names, kGameFolder) << demo;
  }
}

TEST(LaunchModification, AnAsideNameLeftByAnEarlierLaunchIsGivenBackAtTheEnd) {
  // As after a launcher killed during the game: the game's file aside, the
  // modification's DEMO1.DMO in its place.
  FakeFolder folder;
  // Traced through the fake: the first move is refused because DEMO1.TEMP_DMO exists, DEMO2.DMO
  // goes aside, and DEMO3.DMO is not there. The deletion then takes the modification's DEMO1.DMO,
  // which frees the name for the first restore. Were the refused move counted as a failure, the
  // launch would stop here and the game's file would stay aside.
  folder.names = {"DEMO1.DMO", "DEMO1.TEMP_DMO", "DEMO2.DMO", "TALVOR.CFG"};
  const Launch launch = launchIn(&folder, kNightShift, "");
  EXPECT_EQ(folder.lines, nineCommands("QUILLBOX.EXE NIGHT.ARC *.dmo",
                                       "TALVOR.EXE /gNIGHT.ARC"));
  EXPECT_EQ(launch.status, kLaunchDone);
  EXPECT_EQ(launch.out, "");
  // No word of the refused move aside: it is what keeps the game's file.
  EXPECT_EQ(launch.err,
            "ambershore: DEMO1.TEMP_DMO holds the game's DEMO1.DMO, left "
            "aside by an interrupted launch; it is given back when this "
            "launch ends\n");
  EXPECT_EQ(folder.names,
            (std::set<std::string>{"DEMO1.DMO", "DEMO2.DMO", "TALVOR.CFG"}));
}

// An exit code of 3 from both programs still gives kLaunchDone, while a program that could not be
// started gives kLaunchFailed. With both missing, the two reasons come in the order in which the
// programs are run.
TEST(LaunchModification, OnlyAProgramThatNeverRanFailsTheLaunch) {
  struct Case {
    std::set<std::string> missing;
    int programStatus;
    int status;
    const char* err;
  } cases[] = {
      {{}, 3, kLaunchDone, ""},
      {{"QUILLBOX.EXE"}, 0, kLaunchFailed, "QUILLBOX.EXE: program not found\n"},
      {{"TALVOR.EXE", "QUILLBOX.EXE"},
       0,
       kLaunchFailed,
       "QUILLBOX.EXE: program not found\nTALVOR.EXE: program not found\n"},
  };
  for (const Case& c : cases) {
    FakeFolder folder;
    folder.names = kGameFolder;
    folder.missingPrograms = c.missing;
    folder.programStatus = c.programStatus;
    const Launch launch = launchIn(&folder, kNightShift, "");
    // The sequence runs to its end all the same.
    EXPECT_EQ(folder.lines.size(), 9u) << c.err;
    EXPECT_EQ(launch.status, c.status) << c.err;
    EXPECT_EQ(launch.err, c.err);
    // The clean-up has to run after a program that did not start as well, or the game would be
    // left without its demo files.
    EXPECT_EQ(folder.names, kGameFolder) << c.err;
  }
}

TEST(LaunchModification, ARestoreThatFailsFailsTheLaunch) {
  // An extracted DEMO1.DMO that cannot be deleted stands where the game's
  // file must come back: that file stays aside, and the launch says so.
  FakeFolder folder;
  folder.names = kGameFolder;
  const std::unique_ptr<Modification> modMade =
      Modification::make("n", "t", "", "G.ARC");
  const Modification& mod = *modMade;
  FakeFolder* f = &folder;
  LaunchPlatform platform = folder.platform();
  // Wraps the fake's own runner to change the folder halfway through the launch. DEMO1.DMO may be
  // marked as stuck only now: had it been so from the start, its move aside would have failed and
  // nothing would have been launched.
  platform.runCommandLine = [f](const char* line) {
    CommandResult result = f->runProgram(line);
    if (std::string(line).compare(0, 8, "QUILLBOX") == 0) {
      f->names.insert("DEMO1.DMO");
      f->renameFails.insert("DEMO1.DMO");
    }
    return result;
  };
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(launchModification(mod, "", platform, out, err), kLaunchFailed);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            "ren: DEMO1.DMO already exists; DEMO1.TEMP_DMO left unchanged\n");
  // One failed restore does not stop the others: DEMO2.DMO and DEMO3.DMO are back, and both DEMO1
  // entries are kept, so the game's file is not lost.
  EXPECT_EQ(folder.names,
            (std::set<std::string>{"DEMO1.DMO", "DEMO1.TEMP_DMO", "DEMO2.DMO",
                                   "DEMO3.DMO", "TALVOR.CFG"}));
}

TEST(LaunchModification, WaitsForTheLaunchsProgramsBetweenGameAndCleanUp) {
  FakeFolder folder;
  folder.names = kGameFolder;
  const Launch launch = launchIn(&folder, kNightShift, "");
  // Once, after the move aside, the archive tool and the game.
  EXPECT_EQ(folder.waits, std::vector<std::size_t>{5});
  EXPECT_EQ(folder.lines.size(), 9u);
  EXPECT_EQ(launch.status, kLaunchDone);
  EXPECT_EQ(launch.err, "");
  EXPECT_EQ(folder.names, kGameFolder);
}

TEST(LaunchModification, WhatTheWaitTellsIsWrittenInItsOrder) {
  // Its problems go to the error stream and its waiting line to the
  // output, each where it comes; one stream for both shows the order.
  const struct {
    // A count of 0 asks for the wording without a number, "the programs", and not for "0
    // programs". A count of 1 also changes "them" to "it".
    std::size_t left;
    bool endable;
    std::string line;
  } cases[] = {
      {0, true,
       "Waiting for the programs that the game left running to end (Ctrl-C "
       "ends them)...\n"},
      {1, true,
       "Waiting for 1 program that the game left running to end (Ctrl-C ends "
       "it)...\n"},
      {3, true,
       "Waiting for 3 programs that the game left running to end (Ctrl-C "
       "ends them)...\n"},
      {0, false, "Ending the programs that the game left running...\n"},
      {1, false, "Ending 1 program that the game left running...\n"},
      {2, false, "Ending 2 programs that the game left running...\n"},
  };
  for (const auto& c : cases) {
    FakeFolder folder;
    folder.names = kGameFolder;
    LaunchPlatform platform = folder.platform();
    platform.awaitPrograms = [&c](const LaunchProcesses::WaitReport& report,
                                  std::string*) {
      // The waiting line is put between two problems, so a launch that gathered the problems and
      // wrote them at the end would fail the comparison below.
      report.problem("ambershore: first");
      report.waiting(c.left, c.endable);
      report.problem("ambershore: second");
      return true;
    };
    const std::unique_ptr<Modification> mod =
        Modification::make("n", "t", "", "G.ARC");
    std::ostringstream both;
    EXPECT_EQ(launchModification(*mod, "", platform, both, both), kLaunchDone);
    EXPECT_EQ(both.str(),
              "ambershore: first\n" + c.line + "ambershore: second\n");
  }
}

TEST(LaunchModification, AProgramThatDidNotEndKeepsTheGameFilesAside) {
  // A program still there could write over a file given back: nothing is
  // checked, deleted or given back, and --restore does the rest.
  const std::string ended = "ambershore: 1 program of the launch did not end\n";
  // The start that the three messages share. What follows depends on how many files are aside:
  // several, one, or none, in which case there is nothing for --restore to give back and the
  // message speaks of deleting the launch's own demo files instead.
  const std::string noCleanUp =
      "ambershore: the clean-up does not run while a program of the launch "
      "may still write in the folder";
  const struct {
    std::set<std::string> before;
    std::set<std::string> after;
    std::string err;
  } cases[] = {
      {kGameFolder,
       {"DEMO1.TEMP_DMO", "DEMO2.TEMP_DMO", "DEMO3.TEMP_DMO", "TALVOR.CFG"},
       ended + noCleanUp +
           ": DEMO1.TEMP_DMO, DEMO2.TEMP_DMO and DEMO3.TEMP_DMO keep the "
           "game's DEMO1.DMO, DEMO2.DMO and DEMO3.DMO; once every program of "
           "the launch has ended, ambershore --restore gives them back\n"},
      {{"DEMO2.DMO", "TALVOR.CFG"},
       {"DEMO2.TEMP_DMO", "TALVOR.CFG"},
       ended + noCleanUp +
           ": DEMO2.TEMP_DMO keeps the game's DEMO2.DMO; once every program "
           "of the launch has ended, ambershore --restore gives it back\n"},
      {{"TALVOR.CFG"},
       {"TALVOR.CFG"},
       ended + noCleanUp +
           "; the game had no demo file to set aside, and the demo files "
           "there now are the launch's: delete them once it has ended\n"},
  };
  for (const auto& c : cases) {
    FakeFolder folder;
    folder.names = c.before;
    folder.programsEnd = false;
    // With the watch's calls logged, the comparison also proves that no "check" and no "release"
    // follows the game.
    folder.logWatches = true;
    const Launch launch = launchIn(&folder, kNightShift, "");
    EXPECT_EQ(launch.status, kLaunchFailed) << c.err;
    EXPECT_EQ(launch.out, "");
    EXPECT_EQ(launch.err, c.err);
    std::vector<std::string> expected = kMoveAside;
    // A watch is expected only for a demo file that did go aside: in the second case "watch 2"
    // alone, although all three moves were tried.
    for (int n = 0; n < 3; ++n) {
      const std::string aside = "DEMO" + std::to_string(n + 1) + ".TEMP_DMO";
      if (c.after.count(aside) > 0)
        expected.push_back("watch " + std::to_string(n + 1));
    }
    expected.push_back("QUILLBOX.EXE NIGHT.ARC *.dmo");
    expected.push_back("TALVOR.EXE /gNIGHT.ARC");
    EXPECT_EQ(folder.lines, expected) << c.err;
    EXPECT_EQ(folder.names, c.after) << c.err;

    std::ostringstream out;
    std::ostringstream err;
    // The programs have ended by now, so a restore on the same folder must bring back the names
    // from before the launch. In the third case nothing is aside and the folder stays as it was.
    folder.programsEnd = true;
    restoreInterruptedLaunch(folder.platform(), out, err);
    EXPECT_EQ(folder.names, c.before) << c.err;
  }
}

TEST(LaunchAndRestore,
     AnEntryInTheWayOfTheFilesAsideRefusesBeforeAnythingMoves) {
  struct Case {
    std::set<std::string> names;
    std::map<std::string, EntryKind> kinds;
    SystemError listError;
    const char* out;  // the launch's; the restore's ends otherwise
    const char* err;
  } cases[] = {
      // Taken for the game's file, it would be given back in its place.
      {{"DEMO1.DMO", "demo1.temp_dmo"},
       {},
       0,
       "ERROR: demo1.temp_dmo is not the game's DEMO1.DMO set aside by a "
       "launch (a launch names it DEMO1.TEMP_DMO); rename or remove it; "
       "nothing was launched.\n",
       ""},
      // Beside the launch's own, each is named.
      {{"DEMO2.TEMP_DMO", "Demo2.Temp_Dmo", "DEMO3.TEMP_DMO"},
       {{"DEMO3.TEMP_DMO", EntryKind::kFolder}},
       0,
       "ERROR: Demo2.Temp_Dmo is not the game's DEMO2.DMO set aside by a "
       "launch (a launch names it DEMO2.TEMP_DMO); rename or remove it; "
       "nothing was launched.\n"
       "ERROR: DEMO3.TEMP_DMO is not the game's DEMO3.DMO set aside by a "
       "launch (it is a folder); rename or remove it; nothing was "
       "launched.\n",
       ""},
      {{"DEMO1.DMO"},
       {},
       5,
       "ERROR: Could not read this folder; nothing was launched.\n",
       "ambershore: cannot read the folder: "},
      // Only a regular file goes aside: a FIFO would block the watch, a
      // link or a folder would come back as something else.
      {{"DEMO1.DMO", "DEMO2.DMO", "DEMO3.DMO"},
       {{"DEMO1.DMO", EntryKind::kOther}},
       0,
       "ERROR: DEMO1.DMO is not the game's demo file (it is not a regular "
       "file); rename or remove it; nothing was launched.\n",
       ""},
      // Beside the game's file, or beside its file aside, it would keep
      // that file from coming back.
      {{"DEMO1.DMO", "DEMO2.DMO", "demo2.dmo", "Demo2.Dmo", "DEMO3.DMO",
        "DEMO3.TEMP_DMO"},
       {{"demo2.dmo", EntryKind::kLink},
        {"Demo2.Dmo", EntryKind::kOther},
        {"DEMO3.DMO", EntryKind::kFolder}},
       0,
       "ERROR: Demo2.Dmo is not the game's demo file (it is not a regular "
       "file); rename or remove it; nothing was launched.\n"
       "ERROR: demo2.dmo is not the game's demo file (it is a symbolic "
       "link); rename or remove it; nothing was launched.\n"
       "ERROR: DEMO3.DMO is not the game's demo file (it is a folder); "
       "rename or remove it; nothing was launched.\n",
       ""},
      // Each line once, the aside names' first.
      {{"DEMO1.DMO", "DEMO1.TEMP_DMO"},
       {{"DEMO1.DMO", EntryKind::kLink}, {"DEMO1.TEMP_DMO", EntryKind::kLink}},
       0,
       "ERROR: DEMO1.TEMP_DMO is not the game's DEMO1.DMO set aside by a "
       "launch (it is a symbolic link); rename or remove it; nothing was "
       "launched.\n"
       "ERROR: DEMO1.DMO is not the game's demo file (it is a symbolic link); "
       "rename or remove it; nothing was launched.\n",
       ""},
  };
  for (const Case& c : cases) {
    // Both entry points must refuse the same folders, so each case is run through the launch and
    // through the restore, on a fresh folder each time.
    for (const bool restoring : {false, true}) {
      FakeFolder folder;
      folder.names = c.names;
      folder.kinds = c.kinds;
      folder.listError = c.listError;
      std::ostringstream out;
      std::ostringstream err;
      const int status =
          restoring ? restoreInterruptedLaunch(folder.platform(), out, err)
                    : launchModification(kNightShift, "", folder.platform(),
                                         out, err);
      EXPECT_EQ(status, kLaunchFailed) << c.out;
      std::string expected = c.out;
      if (restoring) {
        // The restore's messages differ in this one word. Both words have eight letters, and the
        // search may start again at the same place, because the text put there no longer matches.
        for (std::size_t at = expected.find("launched");
             at != std::string::npos; at = expected.find("launched", at))
          expected.replace(at, 8, "restored");
      }
      EXPECT_EQ(out.str(), expected);
      const std::string written = err.str();
      // Only the start is compared, as the rest of the line is the system's own wording for the
      // error. For a case with an empty |err| this proves nothing, so the next check asks that
      // nothing at all was written there.
      EXPECT_EQ(written.substr(0, std::string(c.err).size()), c.err);
      EXPECT_EQ(written.empty(), c.listError == 0) << written;
      EXPECT_TRUE(folder.lines.empty()) << c.out;
      EXPECT_EQ(folder.names, c.names);
    }
  }
}

TEST(LaunchModification, WatchesEachFileAsideUntilJustBeforeItsGiveBack) {
  FakeFolder folder;
  folder.names = kGameFolder;
  folder.logWatches = true;
  const Launch launch = launchIn(&folder, kNightShift, "");
  EXPECT_EQ(launch.status, kLaunchDone);
  std::vector<std::string> expected = kMoveAside;
  // The order carries the rules: all watches start before the first program can touch a file, all
  // checks come before the deletion, and each release stands directly before its own restore, so
  // that a file is watched as long as possible.
  for (const char* step :
       {"watch 1", "watch 2", "watch 3", "QUILLBOX.EXE NIGHT.ARC *.dmo",
        "TALVOR.EXE /gNIGHT.ARC", "check 1", "check 2", "check 3",
        kDeleteDemos})
    expected.push_back(step);
  for (std::size_t n = 0; n < 3; ++n) {
    expected.push_back("release " + std::to_string(n + 1));
    expected.push_back(kRestore[n]);
  }
  EXPECT_EQ(folder.lines, expected);
  EXPECT_EQ(folder.names, kGameFolder);
}

// A touched file fails the launch in each case, even the changed one that is given back: the user
// must hear that it may not be as it was. The replaced, missing or unknown entry is not renamed to
// DEMO2.DMO.
TEST(LaunchModification, AFileAsideThatAProgramTouchedIsToldAndAStrangerStays) {
  struct Case {
    AsideState found;
    const char* checkFails;  // why the system cannot tell, or null
    bool givenBack;
    const char* err;
  } cases[] = {
      {AsideState::kChanged, nullptr, true,
       "ambershore: DEMO2.TEMP_DMO, the game's DEMO2.DMO set aside, was "
       "changed while the programs ran; it is given back as it is now\n"},
      {AsideState::kReplaced, nullptr, false,
       "ambershore: DEMO2.TEMP_DMO is no longer the game's DEMO2.DMO that the "
       "launch set aside: another entry took its place while the programs "
       "ran; it is not given back as DEMO2.DMO: rename or remove it\n"},
      {AsideState::kGone, nullptr, false,
       "ambershore: DEMO2.TEMP_DMO, the game's DEMO2.DMO set aside, was "
       "deleted or renamed while the programs ran; it cannot be given back\n"},
      {AsideState::kSame, "Permission denied", false,
       "ambershore: DEMO2.TEMP_DMO: cannot tell whether it is still the "
       "game's DEMO2.DMO set aside: Permission denied; it is not given "
       "back\n"},
  };
  for (const Case& c : cases) {
    FakeFolder folder;
    folder.names = kGameFolder;
    folder.asideFound[1] = c.found;
    // The state set above stays in place, but the failed check never hands it over, so kSame in
    // that case must not lead to a restore.
    if (c.checkFails != nullptr) folder.checkFails[1] = c.checkFails;
    const Launch launch = launchIn(&folder, kNightShift, "");
    EXPECT_EQ(launch.status, kLaunchFailed) << c.err;
    EXPECT_EQ(launch.err.substr(0, std::string(c.err).size()), c.err);
    // The others come back all the same; the touched one only while it is
    // still the game's.
    std::vector<std::string> expected =
        nineCommands("QUILLBOX.EXE NIGHT.ARC *.dmo", "TALVOR.EXE /gNIGHT.ARC");
    // Index 7 is the restore of DEMO2.DMO: three moves, two programs, the deletion and the first
    // restore come before it.
    if (!c.givenBack) expected.erase(expected.begin() + 7);
    EXPECT_EQ(folder.lines, expected) << c.err;
    EXPECT_EQ(folder.names.count("DEMO1.DMO") + folder.names.count("DEMO3.DMO"),
              2u);
    EXPECT_EQ(folder.names.count("DEMO2.DMO"), c.givenBack ? 1u : 0u);
  }
}

TEST(LaunchModification, WhatAProgramMadeWhereNothingWasAsideIsToldAndStays) {
  // No DEMO3.DMO, so nothing is set aside as DEMO3.TEMP_DMO.
  const struct {
    const char* name;
    EntryKind kind;
  } cases[] = {
      {"DEMO3.TEMP_DMO", EntryKind::kOther},
      {"DEMO3.TEMP_DMO", EntryKind::kLink},
      {"demo3.temp_dmo", EntryKind::kFile},
      {"DEMO3.TEMP_DMO", EntryKind::kFile},
  };
  for (const auto& c : cases) {
    FakeFolder folder;
    folder.names = {"DEMO1.DMO", "DEMO2.DMO", "TALVOR.CFG"};
    // The entry appears when the game's line runs, after the launch has looked at the folder and
    // moved its files, so the refusal at the start cannot catch it.
    folder.gameMakes[c.name] = c.kind;
    const Launch launch = launchIn(&folder, kNightShift, "");
    EXPECT_EQ(launch.status, kLaunchFailed) << c.name;
    EXPECT_EQ(launch.out, "");
    EXPECT_EQ(launch.err,
              std::string("ambershore: ") + c.name +
                  " was made while the programs ran, and the launch had set "
                  "nothing aside as DEMO3.TEMP_DMO; it is not given back as "
                  "DEMO3.DMO: rename or remove it\n");
    std::vector<std::string> expected =
        nineCommands("QUILLBOX.EXE NIGHT.ARC *.dmo", "TALVOR.EXE /gNIGHT.ARC");
    // Drops the restore of DEMO3.DMO, the last of the nine. Run all the same, it would turn an
    // entry made by a program into the game's demo file.
    expected.pop_back();
    EXPECT_EQ(folder.lines, expected) << c.name;
    EXPECT_EQ(folder.names, (std::set<std::string>{"DEMO1.DMO", "DEMO2.DMO",
                                                   "TALVOR.CFG", c.name}));
  }
}

TEST(LaunchModification, WhatAProgramMadeBesideAFileAsideIsToldAndStays) {
  // DEMO2.DMO is set aside as DEMO2.TEMP_DMO, and a program makes another
  // spelling of that name beside it, which the next launch would refuse.
  const struct {
    const char* name;
    EntryKind kind;
  } cases[] = {
      {"demo2.temp_dmo", EntryKind::kFile},
      {"Demo2.Temp_Dmo", EntryKind::kOther},
      {"DEMO2.temp_dmo", EntryKind::kLink},
  };
  // Unlike an entry under an aside name with nothing aside, this one takes no step away: all nine
  // commands run, and the stray entry only adds a message and makes the status kLaunchFailed.
  for (const auto& c : cases) {
    FakeFolder folder;
    folder.names = kGameFolder;
    folder.gameMakes[c.name] = c.kind;
    const Launch launch = launchIn(&folder, kNightShift, "");
    EXPECT_EQ(launch.status, kLaunchFailed) << c.name;
    EXPECT_EQ(launch.out, "");
    EXPECT_EQ(launch.err,
              std::string("ambershore: ") + c.name +
                  " was made beside DEMO2.TEMP_DMO, the game's DEMO2.DMO set "
                  "aside, while the programs ran; it is not given back as "
                  "DEMO2.DMO: rename or remove it\n");
    // The game's own file is still the one set aside, and comes back.
    EXPECT_EQ(folder.lines, nineCommands("QUILLBOX.EXE NIGHT.ARC *.dmo",
                                         "TALVOR.EXE /gNIGHT.ARC"))
        << c.name;
    std::set<std::string> after = kGameFolder;
    after.insert(c.name);
    EXPECT_EQ(folder.names, after);
  }
}

TEST(LaunchModification, AFolderRemovedDuringTheGameIsToldAndLeftAlone) {
  FakeFolder folder;
  folder.names = kGameFolder;
  folder.removed = true;
  const Launch launch = launchIn(&folder, kNightShift, "");
  EXPECT_EQ(launch.status, kLaunchFailed);
  EXPECT_EQ(launch.err,
            "ambershore: the game's folder was removed while the programs ran, "
            "and the game's demo files set aside with it\n");
  // The list ends with the game's line: with the folder gone, neither the deletion nor a restore
  // may run.
  EXPECT_EQ(folder.lines,
            (std::vector<std::string>{
                kMoveAside[0], kMoveAside[1], kMoveAside[2],
                "QUILLBOX.EXE NIGHT.ARC *.dmo", "TALVOR.EXE /gNIGHT.ARC"}));
}

TEST(LaunchModification, AFileAsideThatCannotBeWatchedStopsTheLaunch) {
  // As at the start of a launch after one that was ended: DEMO1.TEMP_DMO
  // was already aside and stays so; the two moved now come back. Something
  // other than a regular file in its place (made by another program since
  // the listing) is told as such.
  for (const std::string& why :
       {describeSystemError(13), std::string("not a regular file")}) {
    FakeFolder folder;
    folder.names = {"DEMO1.DMO", "DEMO1.TEMP_DMO", "DEMO2.DMO", "DEMO3.DMO"};
    folder.watchFails[1] = why;
    folder.logWatches = true;
    const Launch launch = launchIn(&folder, kNightShift, "");
    EXPECT_EQ(launch.status, kLaunchFailed);
    EXPECT_EQ(launch.out,
              "ERROR: Could not keep DEMO2.DMO aside; nothing was launched.\n");
    EXPECT_EQ(launch.err, "ambershore: DEMO2.TEMP_DMO: " + why + "\n");
    // The watch on the second file fails, so the third is not tried, and only the first has to be
    // released. Restores follow for files 2 and 3, which this launch moved; file 1 was aside
    // before it began and is left as it was found.
    EXPECT_EQ(folder.lines,
              (std::vector<std::string>{
                  kMoveAside[0], kMoveAside[1], kMoveAside[2], "watch 1",
                  "watch 2", "release 1", kRestore[1], kRestore[2]}));
    EXPECT_EQ(folder.names,
              (std::set<std::string>{"DEMO1.DMO", "DEMO1.TEMP_DMO", "DEMO2.DMO",
                                     "DEMO3.DMO"}));
  }
}

TEST(RestoreInterruptedLaunch, RunsTheCleanUpOnlyWhereAFileIsAside) {
  FakeFolder untouched;
  untouched.names = kGameFolder;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(restoreInterruptedLaunch(untouched.platform(), out, err),
            kLaunchDone);
  EXPECT_EQ(out.str(),
            "Nothing to restore: no demo file of the game is set aside.\n");
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(untouched.lines.empty());

  // Ended between two moves aside: DEMO2.DMO is still the game's own.
  FakeFolder interrupted;
  // DEMO2.DMO has to go aside before the deletion, or *.dmo would take the game's own file with
  // the modification's. NIGHTCAP.dmo is not one of the game's three and goes with the deletion.
  interrupted.names = {"DEMO1.DMO", "DEMO1.TEMP_DMO", "DEMO2.DMO",
                       "NIGHTCAP.dmo", "TALVOR.CFG"};
  // Empties the streams, so that the text of the first restore is not counted with that of the
  // second.
  out.str("");
  err.str("");
  EXPECT_EQ(restoreInterruptedLaunch(interrupted.platform(), out, err),
            kLaunchDone);
  // These are the nine commands without the two program lines, seven in all.
  std::vector<std::string> steps = kMoveAside;
  steps.push_back(kDeleteDemos);
  steps.insert(steps.end(), kRestore.begin(), kRestore.end());
  EXPECT_EQ(interrupted.lines, steps);
  // It starts no program, so there is none to wait for.
  EXPECT_TRUE(interrupted.waits.empty());
  EXPECT_EQ(out.str(), "The game's demo files are back under their names.\n");
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(interrupted.names,
            (std::set<std::string>{"DEMO1.DMO", "DEMO2.DMO", "TALVOR.CFG"}));
}

// The files are named in the order of their numbers, and the verb and pronoun follow the count:
// "holds" and "it" for one, "hold" and "them" for more. "demo1.temp" is there as a name that only
// resembles an aside name and must not be reported.
TEST(LeftAsideLine, NamesTheGameFilesAnInterruptedLaunchLeftAside) {
  struct Case {
    const char* what;
    std::set<std::string> names;
    std::map<std::string, EntryKind> kinds;
    SystemError listError;
    std::string line;
  } cases[] = {
      {"nothing aside",
       {"DEMO1.DMO", "DEMO2.DMO", "DEMO3.DMO", "demo1.temp"},
       {},
       0,
       ""},
      {"one file aside",
       {"DEMO1.DMO", "DEMO2.TEMP_DMO", "DEMO3.DMO"},
       {},
       0,
       "ambershore: DEMO2.TEMP_DMO holds the game's DEMO2.DMO, left aside by "
       "an interrupted launch; the launch gives it back, or ambershore "
       "--restore does so without launching"},
      {"two files aside",
       {"DEMO1.TEMP_DMO", "DEMO1.DMO", "DEMO3.TEMP_DMO"},
       {},
       0,
       "ambershore: DEMO1.TEMP_DMO and DEMO3.TEMP_DMO hold the game's "
       "DEMO1.DMO and DEMO3.DMO, left aside by an interrupted launch; the "
       "launch gives them back, or ambershore --restore does so without "
       "launching"},
      {"three files aside",
       {"DEMO3.TEMP_DMO", "DEMO2.TEMP_DMO", "DEMO1.TEMP_DMO"},
       {},
       0,
       "ambershore: DEMO1.TEMP_DMO, DEMO2.TEMP_DMO and DEMO3.TEMP_DMO hold "
       "the game's DEMO1.DMO, DEMO2.DMO and DEMO3.DMO, left aside by an "
       "interrupted launch; the launch gives them back, or ambershore "
       "--restore does so without launching"},
      // The launch refuses these, and says why when it starts.
      {"a folder under an aside name",
       {"DEMO1.TEMP_DMO", "DEMO2.TEMP_DMO"},
       {{"DEMO2.TEMP_DMO", EntryKind::kFolder}},
       0,
       ""},
      {"another letter case of an aside name",
       {"DEMO1.TEMP_DMO", "demo2.temp_dmo"},
       {},
       0,
       ""},
      {"a folder that cannot be listed", {"DEMO1.TEMP_DMO"}, {}, EACCES, ""},
  };
  for (const Case& c : cases) {
    FakeFolder folder;
    folder.names = c.names;
    folder.kinds = c.kinds;
    folder.listError = c.listError;
    // The fake still lists DEMO1.TEMP_DMO in the case that cannot be read, so the empty line there
    // has to come from the listing being marked unread, not from a lack of entries.
    EXPECT_EQ(leftAsideLine(folder.platform().list()), c.line) << c.what;
    EXPECT_TRUE(folder.lines.empty()) << c.what << ": it ran a command";
    EXPECT_EQ(folder.names, c.names) << c.what;
  }
}

}  // namespace
