#include "platform/command_interpreter.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/launch_processes.h"
#include "platform/signal_shield.h"
#include "platform/test_refused_call.h"

namespace fs = std::filesystem;

namespace {

// Runs |line| as the launch runs a program line, with this test program's
// own launch processes, made once as a launch makes them.
CommandResult runCommandLine(const char* line) {
  static LaunchProcesses processes;
  return processes.runCommandLine(line);
}

// The current directory's listing as a step is handed it, listed now; where
// the folder cannot be read, each of |names| spelt so is found by its name.
FolderListing here(const std::vector<std::string>& names = {}) {
  KeptFolder folder(".");
  return listForSteps(&folder, names);
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

// A shell script stands in for a program; the interpreter under test never
// runs a shell itself, the kernel does, from the script's first line.
void writeScript(const fs::path& path, const std::string& body) {
  writeFile(path, "#!/bin/sh\n" + body);
  chmod(path.c_str(), 0755);
}

// Every entry below a folder, as path -> content, with "/" for a folder,
// "(fifo)" for a FIFO and "-> target" for a symlink, so that a comparison shows
// any change.
using Tree = std::map<std::string, std::string>;

Tree snapshot(const fs::path& top) {
  Tree entries;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(top)) {
    std::string name = fs::relative(entry.path(), top).string();
    if (entry.is_symlink())
      entries[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_directory())
      entries[name] = "/";
    else if (entry.is_fifo())
      // Read, it would wait for a writer.
      entries[name] = "(fifo)";
    else
      entries[name] = readFile(entry.path());
  }
  return entries;
}

// The whole content of |file|, read from its start; closes it.
std::string drain(FILE* file) {
  std::rewind(file);
  std::string text;
  int c;
  while ((c = std::fgetc(file)) != EOF) text.push_back(static_cast<char>(c));
  std::fclose(file);
  return text;
}

// What a command line did, in words, so that a failed expectation shows
// it: "done 3" for a program that ended with status 3 (or a built-in that
// did its work, "done 0"), "nothing to do", "failed" or "not started".
std::string outcome(const CommandResult& result) {
  switch (result.kind) {
    case CommandResult::kDone:
      return "done " + std::to_string(result.programStatus);
    case CommandResult::kNothingToDo:
      return "nothing to do";
    case CommandResult::kFailed:
      return "failed";
    case CommandResult::kNotStarted:
      break;
  }
  return "not started";
}

std::string outcomeOf(const char* line) {
  return outcome(runCommandLine(line));
}

// Runs |line| with standard error sent to a temporary file, whose text
// lands in |captured|: what the program wrote there, since the interpreter
// itself writes nothing.
CommandResult runCapturingStderr(const char* line, std::string* captured) {
  std::fflush(nullptr);
  FILE* sink = std::tmpfile();
  int saved = dup(STDERR_FILENO);
  dup2(fileno(sink), STDERR_FILENO);
  CommandResult result = runCommandLine(line);
  std::fflush(nullptr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  *captured = drain(sink);
  return result;
}

// Each test works in a fresh folder "work" inside a fresh temporary root;
// the root takes what the stand-in programs record, outside the folder that
// the commands look at.
class CommandInterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (fs::temp_directory_path() / "ambershore-platform-XXXXXX").string();
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr) << std::strerror(errno);
    root_ = pattern;
    work_ = root_ / "work";
    fs::create_directory(work_);
    previous_ = fs::current_path();
    fs::current_path(work_);
    const char* path = std::getenv("PATH");
    hadPath_ = path != nullptr;
    if (hadPath_) savedPath_ = path;
  }

  void TearDown() override {
    if (hadPath_)
      setenv("PATH", savedPath_.c_str(), 1);
    else
      unsetenv("PATH");
    fs::current_path(previous_);
    fs::remove_all(root_);
  }

  // A program that writes each of its arguments as "[argument]" on a line
  // of |record| in the root.
  void writeRecorder(const fs::path& path, const std::string& record) {
    writeScript(path, "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" +
                          (root_ / record).string() + "'\n");
  }

  void prependToPath(const fs::path& folder) {
    std::string path = folder.string();
    if (hadPath_) path += ":" + savedPath_;
    setenv("PATH", path.c_str(), 1);
  }

  std::string record(const std::string& name) { return readFile(root_ / name); }

  fs::path root_;
  fs::path work_;
  fs::path previous_;
  bool hadPath_ = false;
  std::string savedPath_;
};

TEST_F(CommandInterpreterTest, BlankProgramLinesDoNothing) {
  writeFile("a", "1");
  for (const char* line : {"", " ", " \t \t"}) {
    std::string errors;
    const CommandResult result = runCapturingStderr(line, &errors);
    EXPECT_EQ(outcome(result), "done 0") << line;
    EXPECT_EQ(result.problem, "") << line;
    EXPECT_EQ(errors, "") << line;
  }
  EXPECT_EQ(outcomeOf(nullptr), "done 0");
  EXPECT_EQ(snapshot(work_), (Tree{{"a", "1"}}));
}

// |tree| with the entry |from| (and what is inside it) under the name |to|.
Tree renamed(const Tree& tree, const std::string& from, const std::string& to) {
  Tree result;
  for (const auto& entry : tree) {
    const std::string& path = entry.first;
    if (path == from || path.compare(0, from.size() + 1, from + "/") == 0)
      result[to + path.substr(from.size())] = entry.second;
    else
      result[path] = entry.second;
  }
  return result;
}

TEST_F(CommandInterpreterTest, RenameIfThereRenamesTheOneEntryThatAnswers) {
  struct Case {
    const char* from;
    const char* to;
    const char* entry;  // the entry renamed; null: none answers
  };
  const Case cases[] = {
      {"DEMO1.DMO", "DEMO1.TEMP_DMO", "DEMO1.DMO"},
      {"demo1.dmo", "DEMO1.TEMP_DMO", "DEMO1.DMO"},
      {"DeMo1.DmO", "x", "DEMO1.DMO"},
      // A change of letter case only is not a replacement.
      {"DEMO1.DMO", "demo1.dmo", "DEMO1.DMO"},
      // A pattern that names exactly one entry is fine.
      {"*.TXT", "notes.md", "notes.txt"},
      {"demo?.DMO", "x", "DEMO1.DMO"},
      // Folders are renamed too, with their contents.
      {"FOLDER.DMO", "Moved", "Folder.dmo"},
      {"DEMO2.DMO", "x", nullptr},
      {"DEMO1", "x", nullptr},
      {"./DEMO1.DMO", "x", nullptr},
      {"../work/DEMO1.DMO", "x", nullptr},
      {"Folder.dmo/inner.txt", "x", nullptr},
      {".", "x", nullptr},
      {"..", "x", nullptr},
  };
  for (const Case& c : cases) {
    for (const fs::directory_entry& entry : fs::directory_iterator(work_))
      fs::remove_all(entry.path());
    writeFile("DEMO1.DMO", "game");
    writeFile("notes.txt", "notes");
    fs::create_directory("Folder.dmo");
    writeFile("Folder.dmo/inner.txt", "in");
    const Tree before = snapshot(work_);
    const CommandResult result = renameIfThere(c.from, c.to, here());
    EXPECT_EQ(outcome(result), c.entry ? "done 0" : "nothing to do") << c.from;
    EXPECT_EQ(result.problem, "") << c.from;
    EXPECT_EQ(snapshot(work_),
              c.entry ? renamed(before, c.entry, c.to) : before)
        << c.from << " to " << c.to;
  }
}

TEST(EntryInTheWay, AnyLetterCaseOfTheNewNameButTheEntryItself) {
  const std::vector<FolderEntry> listing = {
      {"DEMO1.DMO", EntryKind::kFile},
      {"demo1.temp_dmo", EntryKind::kFile},
      {"Demo2.Dmo", EntryKind::kFile},
      {"sub", EntryKind::kFolder},
  };
  struct Case {
    const char* renamed;
    const char* to;
    const char* inTheWay;  // null: the rename may go ahead
  };
  const Case cases[] = {
      {"DEMO1.DMO", "DEMO1.TEMP_DMO", "demo1.temp_dmo"},
      {"DEMO1.DMO", "demo1.temp_dmo", "demo1.temp_dmo"},
      {"DEMO1.DMO", "SUB", "sub"},
      {"DEMO1.DMO", "DEMO2.TEMP_DMO", nullptr},
      // The entry itself in another letter case: a change of case.
      {"Demo2.Dmo", "DEMO2.DMO", nullptr},
      {"Demo2.Dmo", "Demo2.Dmo", nullptr},
      // Another entry of that name is in the way all the same.
      {"DEMO1.DMO", "demo2.dmo", "Demo2.Dmo"},
      // Only the whole name counts, and '*' is no wildcard here.
      {"DEMO1.DMO", "DEMO1.TEMP", nullptr},
      {"DEMO1.DMO", "*", nullptr},
  };
  for (const Case& c : cases) {
    const FolderEntry* found = entryInTheWay(listing, c.renamed, c.to);
    EXPECT_EQ(found ? found->name : "(none)",
              c.inTheWay ? c.inTheWay : "(none)")
        << c.renamed << " to " << c.to;
  }
  EXPECT_EQ(entryInTheWay({}, "DEMO1.DMO", "DEMO1.TEMP_DMO"), nullptr);
}

TEST_F(CommandInterpreterTest, RenameIfThereNeverReplacesAndChangesNothing) {
  // As after a run killed during the game: the mod's DEMO1.DMO beside the
  // game's own file under its other name.
  writeFile("DEMO1.DMO", "the mod's");
  writeFile("demo1.temp_dmo", "the game's own");
  // Two other letter cases of DEMO2.DMO, and none spelt so.
  writeFile("demo2.dmo", "one");
  writeFile("Demo2.Dmo", "two");
  writeFile("a.txt", "a");
  writeFile("b.txt", "b");
  fs::create_directory("sub");
  // A link that leads nowhere is an entry all the same.
  fs::create_symlink("nowhere", "link");
  writeFile(root_ / "outside", "o");
  struct Case {
    const char* from;
    const char* to;
    const char* problem;
  };
  const Case cases[] = {
      {"DEMO1.DMO", "DEMO1.TEMP_DMO",
       "ren: demo1.temp_dmo already exists; DEMO1.DMO left unchanged"},
      {"DEMO2.DMO", "DEMO2.TEMP_DMO",
       "ren: DEMO2.DMO: matches more than one entry"},
      {"*.txt", "c.txt", "ren: *.txt: matches more than one entry"},
      {"a.txt", "B.TXT", "ren: b.txt already exists; a.txt left unchanged"},
      {"a.txt", "sub", "ren: sub already exists; a.txt left unchanged"},
      {"a.txt", "link", "ren: link already exists; a.txt left unchanged"},
      {"link", "a.txt", "ren: a.txt already exists; link left unchanged"},
  };
  const Tree before = snapshot(root_);
  const FolderListing listing = here();
  for (const Case& c : cases) {
    const CommandResult result = renameIfThere(c.from, c.to, listing);
    EXPECT_EQ(outcome(result), "failed") << c.from;
    EXPECT_EQ(result.problem, c.problem) << c.from;
    EXPECT_EQ(snapshot(root_), before) << c.from;
  }
}

TEST_F(CommandInterpreterTest, ExactNameComesBeforeItsOtherLetterCases) {
  // The game's DEMO1.DMO beside a stray demo1.dmo: the game's is moved
  // aside and given back, the stray one goes with the other .dmo files.
  writeFile("DEMO1.DMO", "the game's");
  writeFile("demo1.dmo", "a stray one");
  EXPECT_EQ(outcome(renameIfThere("DEMO1.DMO", "DEMO1.TEMP_DMO", here())),
            "done 0");
  EXPECT_EQ(snapshot(work_), (Tree{
                                 {"DEMO1.TEMP_DMO", "the game's"},
                                 {"demo1.dmo", "a stray one"},
                             }));
  writeFile("NIGHTCAP.dmo", "extracted");
  EXPECT_EQ(outcome(deleteIfThere("*.dmo", here())), "done 0");
  EXPECT_EQ(outcome(renameIfThere("DEMO1.TEMP_DMO", "DEMO1.DMO", here())),
            "done 0");
  EXPECT_EQ(snapshot(work_), (Tree{
                                 {"DEMO1.DMO", "the game's"},
                             }));

  // The deletion of a plain name takes the exact one only, when there is one.
  writeFile("demo1.dmo", "a stray one");
  EXPECT_EQ(outcome(deleteIfThere("DEMO1.DMO", here())), "done 0");
  EXPECT_EQ(snapshot(work_), (Tree{
                                 {"demo1.dmo", "a stray one"},
                             }));
  // Without one, the other letter cases are meant, as before.
  EXPECT_EQ(outcome(deleteIfThere("DEMO1.DMO", here())), "done 0");
  EXPECT_TRUE(snapshot(work_).empty());
}

// Every later renameat2() of this process fails with |error|, as on a
// kernel or file system without it; for a child process only.
bool refuseRenameat2(int error) {
  return refuseCall(__NR_renameat2, {}, error);
}

using RenDeathTest = CommandInterpreterTest;

// In a folder that cannot be read, only the rename itself can see that the
// new name is taken: with renameat2's RENAME_NOREPLACE, or, where that is
// missing, with a look just before a plain rename.
TEST_F(RenDeathTest, NeverReplacesInAFolderThatCannotBeRead) {
#ifndef __x86_64__
  GTEST_SKIP() << "the C library's rename() may itself use renameat2 here";
#endif
  // Mode 0333 binds the folder's owner, but not root, who reads every
  // folder: root runs the commands as nobody, in a folder of nobody's.
  const bool root = geteuid() == 0;
  const uid_t nobody = 65534;
  for (int error : {0, ENOSYS, EINVAL, ENOTSUP}) {
    writeFile("a.txt", "a");
    writeFile("b.txt", "b");
    if (root) {
      ASSERT_EQ(chown(".", nobody, nobody), 0);
    }
    ASSERT_EQ(chmod(".", 0333), 0);
    EXPECT_EXIT(
        {
          if (root && (setgid(nobody) != 0 || setuid(nobody) != 0))
            std::_Exit(2);
          if (opendir(".") != nullptr) std::_Exit(5);
          if (error != 0 && !refuseRenameat2(error)) std::_Exit(3);
          const CommandResult refused =
              renameIfThere("a.txt", "b.txt", here({"a.txt", "b.txt"}));
          const CommandResult renamed =
              renameIfThere("a.txt", "c.txt", here({"a.txt", "c.txt"}));
          std::fputs(refused.problem.c_str(), stderr);
          std::_Exit(
              outcome(refused) == "failed" && outcome(renamed) == "done 0" ? 0
                                                                           : 4);
        },
        ::testing::ExitedWithCode(0),
        "ren: b.txt already exists; a.txt left unchanged");
    ASSERT_EQ(chmod(".", 0755), 0);
    EXPECT_EQ(snapshot(work_), (Tree{
                                   {"b.txt", "b"},
                                   {"c.txt", "a"},
                               }))
        << "renameat2 failing with " << error;
    fs::remove("b.txt");
    fs::remove("c.txt");
  }
}

// Where the folder cannot be read, a name not spelt exactly so and a
// pattern cannot be looked for: the step fails and says so, and is not
// taken for one with nothing to do.
using UnreadFolderDeathTest = CommandInterpreterTest;

TEST_F(UnreadFolderDeathTest, FailsTheLookForANameAndSaysSo) {
  // As above: root runs the commands as nobody, in a folder of nobody's.
  const bool root = geteuid() == 0;
  const uid_t nobody = 65534;
  writeFile("a.dmo", "a");
  if (root) {
    ASSERT_EQ(chown(".", nobody, nobody), 0);
  }
  ASSERT_EQ(chmod(".", 0333), 0);
  EXPECT_EXIT(
      {
        if (root && (setgid(nobody) != 0 || setuid(nobody) != 0)) std::_Exit(2);
        if (opendir(".") != nullptr) std::_Exit(5);
        const std::string why =
            ": cannot read the folder: " + describeSystemError(EACCES);
        const CommandResult renamed =
            renameIfThere("A.DMO", "b.dmo", here({"A.DMO", "b.dmo"}));
        const CommandResult deleted = deleteIfThere("*.dmo", here({"a.dmo"}));
        std::fprintf(stderr, "%s\n%s\n", renamed.problem.c_str(),
                     deleted.problem.c_str());
        std::_Exit(outcome(renamed) == "failed" &&
                           renamed.problem == "if: A.DMO" + why &&
                           outcome(deleted) == "failed" &&
                           deleted.problem == "if: *.dmo" + why
                       ? 0
                       : 4);
      },
      ::testing::ExitedWithCode(0), "");
  ASSERT_EQ(chmod(".", 0755), 0);
  EXPECT_EQ(snapshot(work_), (Tree{{"a.dmo", "a"}}));
}

// A full disk: the rename cannot get a directory entry, while deleting
// still works. The refusal changes nothing and says why.
TEST_F(RenDeathTest, AFullDiskFailsTheRenameAndNothingElse) {
#ifndef __x86_64__
  GTEST_SKIP() << "the C library's rename() may itself use renameat2 here";
#endif
  writeFile("DEMO1.DMO", "the game's");
  writeFile("x.dmo", "extracted");
  EXPECT_EXIT(
      {
        if (!refuseRenameat2(ENOSPC)) std::_Exit(3);
        const CommandResult moved =
            renameIfThere("DEMO1.DMO", "DEMO1.TEMP_DMO", here());
        const CommandResult deleted = deleteIfThere("x.dmo", here());
        std::fputs(moved.problem.c_str(), stderr);
        std::_Exit(
            outcome(moved) == "failed" && outcome(deleted) == "done 0" ? 0 : 4);
      },
      ::testing::ExitedWithCode(0),
      std::string("ren: DEMO1.DMO: ") + std::strerror(ENOSPC));
  EXPECT_EQ(snapshot(work_), (Tree{{"DEMO1.DMO", "the game's"}}));
}

TEST_F(CommandInterpreterTest,
       DeleteIfThereRemovesOnlyMatchingFilesOfTheFolder) {
  writeFile("x.dmo", "1");
  writeFile("Y.DMO", "2");
  writeFile("z.DmO", "3");
  writeFile(".dmo", "4");
  writeFile("keep.txt", "keep");
  writeFile("x.dmo.bak", "bak");
  writeFile("dmo", "plain");
  fs::create_directory("dir.dmo");
  writeFile("dir.dmo/inner.dmo", "inner");
  fs::create_directory("sub");
  writeFile("sub/a.dmo", "a");
  // Links are removed as links, whatever they point to.
  fs::create_directory_symlink("sub", "folderlink.dmo");
  fs::create_symlink("keep.txt", "filelink.dmo");
  fs::create_symlink("nowhere", "dangling.dmo");
  // Neither a file nor a link: it stays, as a folder does.
  ASSERT_EQ(mkfifo("x.fifo.dmo", 0644), 0) << std::strerror(errno);

  for (const char* pattern : {"*.DMO", "KEEP.TXT", "?mo"}) {
    const CommandResult result = deleteIfThere(pattern, here());
    EXPECT_EQ(outcome(result), "done 0") << pattern;
    EXPECT_EQ(result.problem, "") << pattern;
  }
  EXPECT_EQ(snapshot(work_), (Tree{
                                 {"x.fifo.dmo", "(fifo)"},
                                 {"x.dmo.bak", "bak"},
                                 {"dir.dmo", "/"},
                                 {"dir.dmo/inner.dmo", "inner"},
                                 {"sub", "/"},
                                 {"sub/a.dmo", "a"},
                             }));
}

TEST_F(CommandInterpreterTest, DeleteIfThereWithNothingToDeleteChangesNothing) {
  writeFile("a.txt", "a");
  fs::create_directory("dir.dmo");
  fs::create_directory("sub");
  writeFile("sub/a.dmo", "a");
  writeFile(root_ / "outside.dmo", "o");
  struct Case {
    const char* pattern;
    const char* problem;  // only where an entry answers, and is no file
  };
  const Case cases[] = {
      {"*.dmo", "del: *.dmo: no file matches"},
      {"DIR.DMO", "del: DIR.DMO: no file matches"},
      {"*.arc", ""},
      {"sub/a.dmo", ""},
      {"sub/*", ""},
      {"../*.dmo", ""},
      {"../work/a.txt", ""},
  };
  const Tree before = snapshot(root_);
  for (const Case& c : cases) {
    const CommandResult result = deleteIfThere(c.pattern, here());
    EXPECT_EQ(outcome(result), "nothing to do") << c.pattern;
    EXPECT_EQ(result.problem, c.problem) << c.pattern;
    EXPECT_EQ(snapshot(root_), before) << c.pattern;
  }
}

TEST_F(CommandInterpreterTest, ShellLookingTextStaysInert) {
  writeFile("x", "x");
  writeFile("a.dmo", "a");
  writeRecorder("recorder", "args.txt");
  const auto before = snapshot(work_);
  for (const char* line : {"$(touch pwned)", "x;touch pwned", "x>pwned",
                           "x&&touch pwned", "`touch pwned`"}) {
    runCommandLine(line);
    EXPECT_EQ(snapshot(work_), before) << line;
  }
  EXPECT_FALSE(fs::exists(root_ / "args.txt"));

  // Arguments reach the program exactly as written, the pattern unexpanded.
  std::string errors;
  EXPECT_EQ(outcome(runCapturingStderr(
                "recorder $(touch pwned) `touch pwned2` a>pwned3 b|touch "
                "c;touch $HOME *.dmo 'q' \"r\" \\ &",
                &errors)),
            "done 0");
  EXPECT_EQ(errors, "");
  EXPECT_EQ(record("args.txt"),
            "[$(touch]\n[pwned)]\n[`touch]\n[pwned2`]\n[a>pwned3]\n"
            "[b|touch]\n[c;touch]\n[$HOME]\n[*.dmo]\n['q']\n[\"r\"]\n[\\]\n"
            "[&]\n");
  EXPECT_EQ(snapshot(work_), before);
}

TEST_F(CommandInterpreterTest, FindsProgramsInTheFolderAndInPathByAnyCase) {
  fs::create_directory(root_ / "bin");
  writeRecorder(root_ / "bin" / "Tool.Sh", "from-path.txt");
  writeRecorder("QuillBox.exe", "from-folder.txt");
  // The folder comes before PATH.
  writeRecorder(root_ / "bin" / "quillbox.exe", "wrong.txt");
  // A file that cannot be run and a folder do not hide the one in PATH.
  writeRecorder(root_ / "bin" / "game", "game.txt");
  writeFile("GAME", "not executable");
  fs::create_directory(root_ / "bin2");
  writeRecorder(root_ / "bin2" / "other", "other.txt");
  fs::create_directory("OTHER");
  prependToPath(root_ / "bin");
  setenv("PATH",
         (std::string(std::getenv("PATH")) + ":" + (root_ / "bin2").string())
             .c_str(),
         1);

  std::string errors;
  EXPECT_EQ(outcome(runCapturingStderr("QUILLBOX.EXE C:\\MODS\\NIGHT.ARC *.dmo",
                                       &errors)),
            "done 0");
  EXPECT_EQ(record("from-folder.txt"), "[C:\\MODS\\NIGHT.ARC]\n[*.dmo]\n");
  EXPECT_FALSE(fs::exists(root_ / "wrong.txt"));

  EXPECT_EQ(
      outcome(runCapturingStderr("tool.sh  one\ttwo \t /gx.arc", &errors)),
      "done 0");
  EXPECT_EQ(record("from-path.txt"), "[one]\n[two]\n[/gx.arc]\n");

  EXPECT_EQ(outcome(runCapturingStderr("game", &errors)), "done 0");
  EXPECT_TRUE(fs::exists(root_ / "game.txt"));
  EXPECT_EQ(record("game.txt"), "");

  EXPECT_EQ(outcome(runCapturingStderr("Other x", &errors)), "done 0");
  EXPECT_EQ(record("other.txt"), "[x]\n");
  EXPECT_EQ(errors, "");
}

TEST_F(CommandInterpreterTest, PrefersTheExactSpelling) {
  writeRecorder("tool", "lower.txt");
  // On a file system that folds letter case there is only one such file.
  if (fs::exists("TOOL")) GTEST_SKIP() << "the file system folds letter case";
  writeRecorder("TOOL", "upper.txt");
  EXPECT_EQ(outcomeOf("tool"), "done 0");
  EXPECT_TRUE(fs::exists(root_ / "lower.txt"));
  EXPECT_FALSE(fs::exists(root_ / "upper.txt"));
  fs::remove(root_ / "lower.txt");
  EXPECT_EQ(outcomeOf("TOOL"), "done 0");
  EXPECT_TRUE(fs::exists(root_ / "upper.txt"));
  EXPECT_FALSE(fs::exists(root_ / "lower.txt"));
}

TEST_F(CommandInterpreterTest, ProgramRunsHereOnTheSameConsole) {
  // With an argument it writes that on stderr; without one it reads a line.
  writeScript("probe",
              "pwd -P > '" + (root_ / "pwd.txt").string() + "'\n" +
                  "if [ -n \"$1\" ]; then echo \"$1\" >&2; exit 0; fi\n"
                  "read line\necho \"child read $line\"\n");
  writeFile(root_ / "input.txt", "typed answer\n");

  std::fflush(nullptr);
  int savedIn = dup(STDIN_FILENO);
  int input = open((root_ / "input.txt").c_str(), O_RDONLY);
  dup2(input, STDIN_FILENO);
  close(input);
  int savedOut = dup(STDOUT_FILENO);
  FILE* sink = std::tmpfile();
  dup2(fileno(sink), STDOUT_FILENO);
  // Text the caller has buffered must come out before the program's own.
  std::printf("parent before ");
  const CommandResult result = runCommandLine("probe");
  std::printf("parent after\n");
  std::fflush(stdout);
  dup2(savedOut, STDOUT_FILENO);
  close(savedOut);
  dup2(savedIn, STDIN_FILENO);
  close(savedIn);
  std::string output = drain(sink);

  EXPECT_EQ(outcome(result), "done 0");
  EXPECT_EQ(output, "parent before child read typed answer\nparent after\n");
  EXPECT_EQ(record("pwd.txt"), fs::current_path().string() + "\n");

  std::string errors;
  EXPECT_EQ(outcome(runCapturingStderr("probe to-stderr", &errors)), "done 0");
  EXPECT_EQ(errors, "to-stderr\n");
}

TEST_F(CommandInterpreterTest, MissingProgramFailsAndTheNextCommandRuns) {
  writeRecorder("recorder", "args.txt");
  // Not taken as paths: programs come only from the folder and PATH.
  writeRecorder(root_ / "elsewhere", "elsewhere.txt");
  // Executable, but its interpreter is not there.
  writeFile("notaprogram", "#!/nonexistent/interpreter\n");
  chmod("notaprogram", 0755);
  // There, but without an execute permission.
  writeFile("notexecutable", "#!/bin/sh\n");
  chmod("notexecutable", 0644);
  struct Case {
    std::string line;
    std::string problem;
  };
  const Case cases[] = {
      {"TALVOR.EXE /gx.arc", "TALVOR.EXE: program not found"},
      {"./recorder a", "./recorder: program not found"},
      {(root_ / "elsewhere").string(),
       (root_ / "elsewhere").string() + ": program not found"},
      {"notaprogram",
       std::string("notaprogram: cannot start: ") + std::strerror(ENOENT)},
      {"NOTEXECUTABLE",
       std::string("NOTEXECUTABLE: cannot start: ") + std::strerror(EACCES)},
  };
  for (const Case& c : cases) {
    std::string errors;
    const CommandResult result = runCapturingStderr(c.line.c_str(), &errors);
    EXPECT_EQ(outcome(result), "not started") << c.line;
    EXPECT_EQ(result.problem, c.problem) << c.line;
    EXPECT_EQ(errors, "") << c.line;
    EXPECT_EQ(outcomeOf("recorder after"), "done 0") << c.line;
    EXPECT_EQ(record("args.txt"), "[after]\n") << c.line;
  }
  EXPECT_FALSE(fs::exists(root_ / "elsewhere.txt"));
}

TEST_F(CommandInterpreterTest, ScriptWithoutInterpreterLineRunsWithSh) {
  // As a shell would run it, and as execvp() does: /bin/sh with the path.
  writeFile("wrapper", "printf '[%s]\\n' \"$0\" \"$@\" > '" +
                           (root_ / "args.txt").string() + "'\nexit 5\n");
  chmod("wrapper", 0755);
  std::string errors;
  EXPECT_EQ(outcome(runCapturingStderr("WRAPPER /gx.arc two", &errors)),
            "done 5");
  EXPECT_EQ(errors, "");
  EXPECT_EQ(record("args.txt"), "[./wrapper]\n[/gx.arc]\n[two]\n");
}

// Whether the kernel itself hands Windows programs to an interpreter
// (binfmt_misc), which would make the interpreter's own way untestable.
bool kernelRunsForeignPrograms() {
  std::error_code error;
  for (const fs::directory_entry& entry :
       fs::directory_iterator("/proc/sys/fs/binfmt_misc", error)) {
    const std::string name = entry.path().filename().string();
    if (name != "register" && name != "status") return true;
  }
  return false;
}

TEST_F(CommandInterpreterTest, WindowsProgramRunsThroughWineFromPath) {
  if (kernelRunsForeignPrograms())
    GTEST_SKIP() << "the kernel runs foreign programs itself";
  writeFile("TALVOR.EXE", std::string("MZ\x90\0\3\0", 6));
  chmod("TALVOR.EXE", 0755);
  fs::create_directory(root_ / "empty");
  fs::create_directory(root_ / "bin");
  writeRecorder(root_ / "bin" / "wine", "wine.txt");

  setenv("PATH", (root_ / "empty").c_str(), 1);
  std::string errors;
  const CommandResult withoutWine =
      runCapturingStderr("talvor.exe /gx.arc", &errors);
  EXPECT_EQ(outcome(withoutWine), "not started");
  EXPECT_EQ(withoutWine.problem,
            "talvor.exe: a Windows program, and wine is not on PATH");
  EXPECT_EQ(errors, "");
  EXPECT_FALSE(fs::exists(root_ / "wine.txt"));

  setenv("PATH",
         ((root_ / "empty").string() + ":" + (root_ / "bin").string()).c_str(),
         1);
  EXPECT_EQ(outcome(runCapturingStderr("talvor.exe /gx.arc", &errors)),
            "done 0");
  EXPECT_EQ(errors, "");
  EXPECT_EQ(record("wine.txt"), "[./TALVOR.EXE]\n[/gx.arc]\n");
}

TEST_F(CommandInterpreterTest, ResultReflectsHowTheProgramEnded) {
  writeScript("ok", "exit 0\n");
  writeScript("fails", "exit 3\n");
  writeScript("killed", "kill -TERM $$\nsleep 5\n");
  EXPECT_EQ(outcomeOf("ok"), "done 0");
  EXPECT_EQ(outcomeOf("fails"), "done 3");
  EXPECT_EQ(outcomeOf("killed"), "done " + std::to_string(128 + SIGTERM));
}

using Handler = void (*)(int);

int interrupts = 0;
int quits = 0;
int brokenPipes = 0;
void countSignal(int signal) {
  if (signal == SIGINT)
    ++interrupts;
  else if (signal == SIGQUIT)
    ++quits;
  else if (signal == SIGPIPE)
    ++brokenPipes;
}

// Puts back the dispositions that the test process had.
class SignalGuard {
 public:
  SignalGuard() {
    for (std::size_t i = 0; i < kCount; ++i)
      sigaction(kSignals[i], nullptr, &saved_[i]);
  }
  ~SignalGuard() {
    for (std::size_t i = 0; i < kCount; ++i)
      sigaction(kSignals[i], &saved_[i], nullptr);
  }

 private:
  static constexpr std::size_t kCount = 6;
  static constexpr int kSignals[kCount] = {SIGINT, SIGQUIT, SIGTERM,
                                           SIGHUP, SIGCHLD, SIGPIPE};
  struct sigaction saved_[kCount];
};

void setHandler(int signal, Handler handler) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

Handler currentHandler(int signal) {
  struct sigaction action;
  sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

TEST_F(CommandInterpreterTest, CallerIgnoresInterruptsWhileAProgramRuns) {
  SignalGuard guard;
  interrupts = 0;
  quits = 0;
  brokenPipes = 0;
  setHandler(SIGINT, countSignal);
  setHandler(SIGQUIT, countSignal);
  // As a write to a pipe whose reader has gone would raise it.
  setHandler(SIGPIPE, countSignal);
  // The program signals its parent, as Ctrl-C on the console would.
  writeScript("ctrlc", "kill -INT $PPID\nkill -QUIT $PPID\nkill -PIPE $PPID\n");

  EXPECT_EQ(outcomeOf("ctrlc"), "done 0");
  EXPECT_EQ(interrupts, 0);
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(brokenPipes, 0);
  EXPECT_EQ(currentHandler(SIGINT), countSignal);
  EXPECT_EQ(currentHandler(SIGQUIT), countSignal);
  EXPECT_EQ(currentHandler(SIGPIPE), countSignal);
  raise(SIGINT);
  raise(SIGQUIT);
  EXPECT_EQ(interrupts, 1);
  EXPECT_EQ(quits, 1);

  // Restored after a program that could not be found, too.
  EXPECT_EQ(outcomeOf("nosuch"), "not started");
  EXPECT_EQ(currentHandler(SIGINT), countSignal);
  EXPECT_EQ(currentHandler(SIGQUIT), countSignal);
}

TEST_F(CommandInterpreterTest, ProgramGetsDefaultInterruptHandling) {
  SignalGuard guard;
  setHandler(SIGINT, countSignal);
  setHandler(SIGQUIT, countSignal);
  const std::string survived = (root_ / "survived").string();
  writeScript("selfint", "kill -INT $$\necho > '" + survived + "'\n");
  writeScript("selfquit",
              "ulimit -c 0\nkill -QUIT $$\necho > '" + survived + "'\n");
  // The shield ignores SIGPIPE; a program must not inherit that.
  writeScript("selfpipe", "kill -PIPE $$\necho > '" + survived + "'\n");

  EXPECT_EQ(outcomeOf("selfint"), "done " + std::to_string(128 + SIGINT));
  EXPECT_EQ(outcomeOf("selfquit"), "done " + std::to_string(128 + SIGQUIT));
  EXPECT_EQ(outcomeOf("selfpipe"), "done " + std::to_string(128 + SIGPIPE));
  EXPECT_FALSE(fs::exists(survived));
}

void ignoreSignal(int) {}

TEST_F(CommandInterpreterTest, WaitingGoesOnWhenASignalInterruptsIt) {
  // A handler without SA_RESTART makes waitpid() fail with EINTR when the
  // signal comes while the caller waits.
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = ignoreSignal;
  sigemptyset(&action.sa_mask);
  struct sigaction saved;
  sigaction(SIGUSR1, &action, &saved);
  writeScript("poke", "sleep 0.2\nkill -USR1 $PPID\nsleep 0.2\nexit 4\n");
  std::string errors;
  EXPECT_EQ(outcome(runCapturingStderr("poke", &errors)), "done 4");
  EXPECT_EQ(errors, "");
  sigaction(SIGUSR1, &saved, nullptr);
}

TEST_F(CommandInterpreterTest, ProgramInheritsInterruptsAlreadyIgnored) {
  // Started where Ctrl-C must not reach it (a background job, say), the
  // launcher passes that on, as system() does.
  SignalGuard guard;
  setHandler(SIGINT, SIG_IGN);
  const std::string survived = (root_ / "survived").string();
  writeScript("selfint", "kill -INT $$\necho > '" + survived + "'\n");

  EXPECT_EQ(outcomeOf("selfint"), "done 0");
  EXPECT_TRUE(fs::exists(survived));
  EXPECT_EQ(currentHandler(SIGINT), SIG_IGN);
}

TEST_F(CommandInterpreterTest,
       ProgramsCanBeWaitedForWhenTheCallerIgnoresChildren) {
  // Started by a program that ignores SIGCHLD, the launcher inherits that,
  // and without its default every wait would fail with ECHILD.
  SignalGuard guard;
  setHandler(SIGCHLD, SIG_IGN);
  writeScript("fails", "exit 3\n");
  std::string errors;
  EXPECT_EQ(outcome(runCapturingStderr("fails", &errors)), "done 3");
  EXPECT_EQ(errors, "");
  EXPECT_EQ(currentHandler(SIGCHLD), SIG_IGN);
}

TEST_F(CommandInterpreterTest, ShieldPutsTheEarlierHandlingBack) {
  // Either end puts back what the caller had, but the shield that lasts to
  // the program's end leaves the interrupts ignored.
  struct Case {
    bool toProgramEnd;
    const char* name;
    void (*interruptsAfter)(int);
  };
  for (const Case& c : {Case{false, "scoped", countSignal},
                        Case{true, "to the program's end", SIG_IGN}}) {
    SignalGuard guard;
    for (int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP})
      setHandler(signal, countSignal);
    setHandler(SIGCHLD, SIG_IGN);
    {
      std::unique_ptr<SignalShield> shield;
      if (c.toProgramEnd)
        shield = std::make_unique<SignalShieldToProgramEnd>();
      else
        shield = std::make_unique<SignalShield>();
      EXPECT_EQ(currentHandler(SIGINT), SIG_IGN) << c.name;
      EXPECT_EQ(currentHandler(SIGQUIT), SIG_IGN) << c.name;
      EXPECT_EQ(currentHandler(SIGCHLD), SIG_DFL) << c.name;
      EXPECT_NE(currentHandler(SIGTERM), countSignal) << c.name;
      EXPECT_NE(currentHandler(SIGHUP), countSignal) << c.name;
      // A shield inside changes nothing, and its end ends nothing.
      { const SignalShield inner; }
      EXPECT_EQ(currentHandler(SIGINT), SIG_IGN) << c.name;
      EXPECT_EQ(currentHandler(SIGCHLD), SIG_DFL) << c.name;
    }
    for (int signal : {SIGINT, SIGQUIT})
      EXPECT_EQ(currentHandler(signal), c.interruptsAfter)
          << c.name << " " << signal;
    for (int signal : {SIGTERM, SIGHUP})
      EXPECT_EQ(currentHandler(signal), countSignal) << c.name << " " << signal;
    EXPECT_EQ(currentHandler(SIGCHLD), SIG_IGN) << c.name;
  }
}

// The death tests below run the shielded sequence in a child process, which
// the shield's end may end by a signal; what the child saw is written to
// files in the root and read afterwards.
using SignalShieldDeathTest = CommandInterpreterTest;

// The outcomes of several command lines, one per line.
std::string outcomes(std::initializer_list<CommandResult> results) {
  std::string text;
  for (const CommandResult& result : results) text += outcome(result) + "\n";
  return text;
}

std::string lines(std::initializer_list<std::string> texts) {
  std::string text;
  for (const std::string& line : texts) text += line + "\n";
  return text;
}

TEST_F(SignalShieldDeathTest,
       TerminationDuringAProgramIsPassedOnAndCleanupRuns) {
  struct Case {
    int signal;
    const char* name;
  };
  for (const Case& c : {Case{SIGTERM, "TERM"}, Case{SIGHUP, "HUP"}}) {
    writeFile("DEMO1.TEMP_DMO", "the game's");
    writeFile("x.dmo", "extracted");
    // The game signals the launcher, as kill or a closed terminal would,
    // and then waits to be ended by the signal passed on to it.
    writeScript("game",
                std::string("kill -") + c.name + " $PPID\nexec sleep 5\n");
    writeRecorder("later", "later.txt");
    const fs::path seen = root_ / "seen.txt";
    EXPECT_EXIT(
        {
          signal(c.signal, SIG_DFL);
          {
            const SignalShield shield;
            const CommandResult game = runCommandLine("game");
            const CommandResult later = runCommandLine("later x");
            const CommandResult del = deleteIfThere("*.dmo", here());
            const CommandResult restore =
                renameIfThere("DEMO1.TEMP_DMO", "DEMO1.DMO", here());
            std::fputs(later.problem.c_str(), stderr);
            writeFile(seen, outcomes({game, later, del, restore}));
          }
          std::_Exit(0);
        },
        ::testing::KilledBySignal(c.signal),
        "later: not started: the launcher is asked to end");
    EXPECT_EQ(readFile(seen), lines({"done " + std::to_string(128 + c.signal),
                                     "not started", "done 0", "done 0"}))
        << c.name;
    EXPECT_FALSE(fs::exists(root_ / "later.txt")) << c.name;
    EXPECT_EQ(snapshot(work_), (Tree{
                                   {"DEMO1.DMO", "the game's"},
                                   {"game", readFile("game")},
                                   {"later", readFile("later")},
                               }))
        << c.name;
    fs::current_path(root_);
    fs::remove_all(work_);
    fs::create_directory(work_);
    fs::current_path(work_);
    fs::remove(seen);
  }
}

TEST_F(SignalShieldDeathTest, TerminationBetweenProgramsStartsNoMore) {
  writeFile("DEMO1.TEMP_DMO", "the game's");
  writeRecorder("later", "later.txt");
  const fs::path seen = root_ / "seen.txt";
  EXPECT_EXIT(
      {
        signal(SIGTERM, SIG_DFL);
        {
          const SignalShield shield;
          raise(SIGTERM);
          const CommandResult later = runCommandLine("later x");
          const CommandResult restore =
              renameIfThere("DEMO1.TEMP_DMO", "DEMO1.DMO", here());
          std::fputs(later.problem.c_str(), stderr);
          writeFile(seen, outcomes({later, restore}));
        }
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGTERM),
      "later: not started: the launcher is asked to end");
  EXPECT_EQ(readFile(seen), lines({"not started", "done 0"}));
  EXPECT_FALSE(fs::exists(root_ / "later.txt"));
  EXPECT_EQ(readFile("DEMO1.DMO"), "the game's");
}

TEST_F(SignalShieldDeathTest, InterruptBurstBetweenProgramsEndsNothing) {
  writeFile("DEMO1.TEMP_DMO", "the game's");
  writeScript("ok", "exit 0\n");
  const std::string survived = (root_ / "survived").string();
  writeScript("selfint", "kill -INT $$\necho > '" + survived + "'\n");
  const fs::path seen = root_ / "seen.txt";
  EXPECT_EXIT(
      {
        signal(SIGINT, SIG_DFL);
        signal(SIGQUIT, SIG_DFL);
        {
          const SignalShield shield;
          const CommandResult ok = runCommandLine("ok");
          for (int i = 0; i < 100; ++i) {
            raise(SIGINT);
            raise(SIGQUIT);
          }
          // The programs still get Ctrl-C at its default.
          const CommandResult interrupted = runCommandLine("selfint");
          const CommandResult restore =
              renameIfThere("DEMO1.TEMP_DMO", "DEMO1.DMO", here());
          writeFile(seen, outcomes({ok, interrupted, restore}));
        }
        std::_Exit(7);
      },
      ::testing::ExitedWithCode(7), "");
  EXPECT_EQ(
      readFile(seen),
      lines({"done 0", "done " + std::to_string(128 + SIGINT), "done 0"}));
  EXPECT_FALSE(fs::exists(survived));
  EXPECT_EQ(readFile("DEMO1.DMO"), "the game's");
}

// Every later change of |signal|'s handling in this process fails with
// EPERM; for a child process only.
bool refuseSigaction(int signal) {
  return refuseCall(__NR_rt_sigaction, {static_cast<unsigned>(signal)}, EPERM);
}

// What the shield handed on, one line each; written by the child below.
std::string gToldProblems;

void noteProblem(const std::string& problem) {
  gToldProblems += problem + "\n";
}

// A signal whose handling cannot be changed: the shield says so, once, to
// the function it was given, and writes nothing itself; the rest of it
// works.
TEST_F(SignalShieldDeathTest, AProblemOfTheShieldIsHandedOnAndNotWritten) {
#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
  GTEST_SKIP() << "the filter reads the low half of the signal's number";
#endif
  writeScript("selfint", "kill -INT $$\nexit 0\n");
  const fs::path seen = root_ / "seen.txt";
  for (const bool told : {true, false}) {
    EXPECT_EXIT(
        {
          signal(SIGCHLD, SIG_DFL);
          if (!refuseSigaction(SIGCHLD)) std::_Exit(3);
          tellShieldProblemsTo(told ? noteProblem : nullptr);
          std::string ran;
          {
            const SignalShield shield;
            ran = outcomeOf("selfint");
          }
          writeFile(seen, gToldProblems + ran + "\n");
          std::_Exit(7);
        },
        ::testing::ExitedWithCode(7), "^$");
    EXPECT_EQ(readFile(seen),
              std::string(told ? "ambershore: cannot change the handling of "
                                 "SIGCHLD: Operation not permitted\n"
                               : "") +
                  "done " + std::to_string(128 + SIGINT) + "\n")
        << told;
    fs::remove(seen);
  }
}

TEST_F(SignalShieldDeathTest, HangupIgnoredByTheCallerStaysIgnored) {
  // Started with nohup, the launcher and its programs go on after a hangup.
  const std::string survived = (root_ / "survived").string();
  writeScript("selfhup", "kill -HUP $$\necho > '" + survived + "'\n");
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);
        std::string result;
        {
          const SignalShield shield;
          raise(SIGHUP);
          result = outcomeOf("selfhup");
        }
        std::_Exit(result == "done 0" ? 7 : 8);
      },
      ::testing::ExitedWithCode(7), "");
  EXPECT_TRUE(fs::exists(survived));
}

}  // namespace
