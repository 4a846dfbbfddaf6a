// The interpreter's built-ins over the Windows folder layer, in a folder of
// their own: what the launch's fixed commands do with the names that
// Windows gives a folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/command_interpreter.h"
#include "platform/folder.h"
#include "platform/launch_processes.h"
#include "platform/text_encoding_win32.h"

namespace fs = std::filesystem;

namespace {

// Runs |line| as the launch runs a program line, with this test program's
// own launch processes, made once as a launch makes them.
CommandResult runCommandLine(const char* line) {
  static LaunchProcesses processes;
  return processes.runCommandLine(line);
}

// The current folder's listing as a step is handed it, listed now.
FolderListing here() {
  KeptFolder folder(".");
  return listForSteps(&folder, {});
}

// Every file of the current folder, name -> content.
using Files = std::map<std::string, std::string>;

Files snapshot() {
  Files files;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    files[entry.path().filename().string()] = text.str();
  }
  return files;
}

void writeFile(const std::string& name, const std::string& content) {
  std::ofstream(name, std::ios::binary) << content;
}

std::string shortNameOf(const std::string& name) {
  char shortName[MAX_PATH];
  const DWORD length = GetShortPathNameA(name.c_str(), shortName, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::string();
  return shortName;
}

class WindowsBuiltinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    folder_ =
        fs::temp_directory_path() /
        ("ambershore-builtins-" +
         std::to_string(
             std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    // A read-only file left by a failed test would keep the folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(folder_);
  }

  fs::path previous_;
  fs::path folder_;
};

TEST_F(WindowsBuiltinsTest, DelDeletesNamesEndingInDmoNeverByTheirShortNames) {
  // A player's backups, whose short 8.3 names end in .DMO.
  for (const char* name : {"DEMO1.DMO_orig", "a.dmox", "notes.dmo_backup"})
    writeFile(name, "kept");
  writeFile("x.dmo", "extracted");
  writeFile("NIGHT.DMO", "extracted");
  writeFile("DEMO1.TEMP_DMO", "game demo 1");
  const std::string shortName = shortNameOf("DEMO1.DMO_orig");
  ASSERT_NE(shortName, "");
  ASSERT_EQ(shortName.substr(shortName.size() - 4), ".DMO") << shortName;

  const CommandResult result = deleteIfThere("*.dmo", here());
  EXPECT_EQ(result.kind, CommandResult::kDone) << result.problem;
  EXPECT_EQ(result.problem, "");
  EXPECT_EQ(snapshot(), (Files{{"DEMO1.DMO_orig", "kept"},
                               {"DEMO1.TEMP_DMO", "game demo 1"},
                               {"a.dmox", "kept"},
                               {"notes.dmo_backup", "kept"}}));

  // Nor does a name stand for a file whose short name it is.
  EXPECT_EQ(deleteIfThere(shortName, here()).kind, CommandResult::kNothingToDo);
  EntryKind kind;
  EXPECT_EQ(lookUpName(".", shortName, &kind), kNoSuchEntry);
  EXPECT_EQ(snapshot().size(), 4u);
}

// The names of the current folder as the system spells them, sorted.
std::set<std::wstring> wideNames() {
  std::set<std::wstring> names;
  for (const fs::directory_entry& entry : fs::directory_iterator("."))
    names.insert(entry.path().filename().wstring());
  return names;
}

// A catalogue in the ANSI code page, and names that the code page cannot
// spell: a wildcard matches them, each such letter as one character, and
// "del" deletes them by their own names; no word that is spelt out names
// them, nor a look-alike of theirs.
TEST_F(WindowsBuiltinsTest, NamesBeyondTheCodePageAnswerToWildcardsAlone) {
  std::wstring beyond;  // letters that this code page lacks
  setTextCodePage(CP_ACP);
  std::string text;
  for (const wchar_t* letter : {L"\u015C", L"\u65E5", L"\u0416", L"\u05D0"})
    if (!fromWide(letter, &text)) beyond += letter;
  if (beyond.size() < 2) {
    setTextCodePage(CP_UTF8);
    GTEST_SKIP() << "the ANSI code page " << GetACP() << " spells them";
  }
  const std::wstring one(1, beyond[0]);
  const std::wstring two = beyond.substr(0, 2);
  for (const std::wstring& name : {one + L".dmo", two + L".dmo", two + L".txt",
                                   one + L".dmox", std::wstring(L"S.dmox")})
    std::ofstream(fs::path(name), std::ios::binary) << "x";

  std::vector<FolderEntry> entries;
  EXPECT_EQ(listFolder(".", &entries), 0);
  std::set<std::string> listed;
  for (const FolderEntry& entry : entries) {
    listed.insert(entry.name);
    EXPECT_EQ(entry.kind, EntryKind::kFile) << entry.name;
    // Only the names that the code page cannot spell carry their own.
    EXPECT_EQ(entry.systemName.empty(), entry.name == "S.dmox") << entry.name;
  }
  EXPECT_EQ(listed, (std::set<std::string>{"?.dmo", "?.dmox", "??.dmo",
                                           "??.txt", "S.dmox"}));

  EXPECT_EQ(deleteIfThere("S.dmo", here()).kind, CommandResult::kNothingToDo);
  EXPECT_EQ(deleteIfThere("?.dmo", here()).kind, CommandResult::kDone);
  EXPECT_EQ(wideNames(), (std::set<std::wstring>{two + L".dmo", two + L".txt",
                                                 one + L".dmox", L"S.dmox"}));
  const CommandResult result = deleteIfThere("*.dmo", here());
  EXPECT_EQ(result.kind, CommandResult::kDone) << result.problem;
  EXPECT_EQ(result.problem, "");
  EXPECT_EQ(wideNames(),
            (std::set<std::wstring>{two + L".txt", one + L".dmox", L"S.dmox"}));
  setTextCodePage(CP_UTF8);
}

TEST_F(WindowsBuiltinsTest, AReadOnlyExtractedFileKeepsNoGameFileAway) {
  writeFile("DEMO1.TEMP_DMO", "game demo 1");
  writeFile("DEMO1.DMO", "night shift demo 1");
  ASSERT_TRUE(SetFileAttributesW(L"DEMO1.DMO", FILE_ATTRIBUTE_READONLY));

  EXPECT_EQ(deleteIfThere("*.dmo", here()).kind, CommandResult::kDone);
  const CommandResult restored =
      renameIfThere("DEMO1.TEMP_DMO", "DEMO1.DMO", here());
  EXPECT_EQ(restored.kind, CommandResult::kDone) << restored.problem;
  EXPECT_EQ(snapshot(), (Files{{"DEMO1.DMO", "game demo 1"}}));
}

TEST_F(WindowsBuiltinsTest, RenRefusesAnExistingNameInAnyLetterCase) {
  writeFile("DEMO1.DMO", "extracted");
  writeFile("demo1.temp_dmo", "game demo 1");
  const CommandResult result =
      renameIfThere("DEMO1.DMO", "DEMO1.TEMP_DMO", here());
  EXPECT_EQ(result.kind, CommandResult::kFailed);
  EXPECT_EQ(result.problem,
            "ren: demo1.temp_dmo already exists; DEMO1.DMO left unchanged");
  EXPECT_EQ(snapshot(), (Files{{"DEMO1.DMO", "extracted"},
                               {"demo1.temp_dmo", "game demo 1"}}));

  // The layer itself refuses in the same step as the rename.
  EXPECT_EQ(renameWithoutReplacing(".", "DEMO1.DMO", "DEMO1.TEMP_DMO"),
            kEntryExists);
  EXPECT_EQ(snapshot().size(), 2u);
}

TEST_F(WindowsBuiltinsTest, NamesMatchWithoutLetterCase) {
  writeFile("Demo2.Dmo", "game demo 2");
  EXPECT_EQ(renameIfThere("DEMO2.DMO", "DEMO2.TEMP_DMO", here()).kind,
            CommandResult::kDone);
  EXPECT_EQ(snapshot(), (Files{{"DEMO2.TEMP_DMO", "game demo 2"}}));
  // A change of letter case is the entry itself, not an existing name:
  // it is made (Wine keeps the old spelling, Windows takes the new one).
  EXPECT_EQ(renameWithoutReplacing(".", "DEMO2.TEMP_DMO", "demo2.temp_dmo"), 0);
  const Files after = snapshot();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(_stricmp(after.begin()->first.c_str(), "demo2.temp_dmo"), 0);
  EXPECT_EQ(after.begin()->second, "game demo 2");
}

TEST_F(WindowsBuiltinsTest, FailuresAreToldByTheLaunchersOwnLines) {
  const CommandResult missing = runCommandLine("NOSUCHPROGRAM.EXE /gx");
  EXPECT_EQ(missing.kind, CommandResult::kNotStarted);
  EXPECT_EQ(missing.problem, "NOSUCHPROGRAM.EXE: program not found");

  // A file by the name that is no Windows program: not handed to cmd.exe.
  writeFile("TALVOR.EXE", "not a program\n");
  const CommandResult broken = runCommandLine("TALVOR.EXE /gx");
  EXPECT_EQ(broken.kind, CommandResult::kNotStarted);
  EXPECT_EQ(broken.problem, "TALVOR.EXE: cannot start: not a Windows program");

  const CommandResult nothing =
      renameIfThere("DEMO3.DMO", "DEMO3.TEMP_DMO", here());
  EXPECT_EQ(nothing.kind, CommandResult::kNothingToDo);
  EXPECT_EQ(nothing.problem, "");

  EXPECT_EQ(describeSystemError(ERROR_FILE_NOT_FOUND), "File not found");
}

TEST_F(WindowsBuiltinsTest, AProgramRunsByItselfWithItsStatus) {
  // cmd.exe as a program, found on PATH by PATHEXT, with the line as
  // written.
  const CommandResult result = runCommandLine("cmd /c exit 3");
  EXPECT_EQ(result.kind, CommandResult::kDone) << result.problem;
  EXPECT_EQ(result.programStatus, 3);
}

TEST_F(WindowsBuiltinsTest, ABatchFileRunsThroughCmdWithItsStatus) {
  // Found by PATHEXT as the name with .BAT; %1 shows what cmd.exe passed.
  writeFile("TALVOR.EXE.BAT",
            "@if \"%1\"==\"/gx\" exit /b 4\r\n@exit /b 1\r\n");
  const CommandResult result = runCommandLine("TALVOR.EXE /gx");
  EXPECT_EQ(result.kind, CommandResult::kDone) << result.problem;
  EXPECT_EQ(result.programStatus, 4);
}

TEST_F(WindowsBuiltinsTest, ABatchFileLineThatCmdWouldActOnIsRefused) {
  writeFile("TALVOR.EXE.CMD", "@exit /b 0\r\n");
  // Quotes do not keep '%' from cmd.exe, nor any of them from the batch
  // file's own use of its arguments.
  for (const char* line :
       {"TALVOR.EXE /g\"&del x\"", "TALVOR.EXE a|b", "TALVOR.EXE a<b",
        "TALVOR.EXE a>b", "TALVOR.EXE a^b", "TALVOR.EXE %PATH%"}) {
    const CommandResult result = runCommandLine(line);
    EXPECT_EQ(result.kind, CommandResult::kNotStarted) << line;
    const char* after = std::strchr(line, ' ') + 1;
    const char character = after[std::strcspn(after, "&|<>^%")];
    EXPECT_EQ(result.problem,
              std::string("TALVOR.EXE: not started: a batch file runs "
                          "through cmd.exe, which would act on the '") +
                  character + "' in its line")
        << line;
  }
}

}  // namespace
