// The program look-up on Windows: the names cmd.exe would try, in its
// order, and a name that is no text finds nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/program_lookup.h"
#include "platform/text_encoding_win32.h"

namespace fs = std::filesystem;

namespace {

// What GetEnvironmentVariableW gives for |name|, or nothing for a variable
// that is not set.
struct SavedVariable {
  bool set = false;
  std::wstring value;
};

SavedVariable saveVariable(const wchar_t* name) {
  SavedVariable saved;
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return saved;
  saved.value.resize(size);
  const DWORD length = GetEnvironmentVariableW(name, &saved.value[0], size);
  saved.set = length != 0 && length < size;
  saved.value.resize(length);
  return saved;
}

void restoreVariable(const wchar_t* name, const SavedVariable& saved) {
  SetEnvironmentVariableW(name, saved.set ? saved.value.c_str() : nullptr);
}

// A game folder of its own; PATH unset, so that only the folder counts, and
// PATH and PATHEXT put back after.
class ProgramLookupWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = saveVariable(L"PATH");
    pathExt_ = saveVariable(L"PATHEXT");
    ASSERT_TRUE(SetEnvironmentVariableW(L"PATH", nullptr) ||
                GetLastError() == ERROR_ENVVAR_NOT_FOUND);
  }
  void TearDown() override {
    restoreVariable(L"PATH", path_);
    restoreVariable(L"PATHEXT", pathExt_);
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  // A fresh folder holding |names|, as files.
  void makeFolder(const std::vector<std::wstring>& names) {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
    folder_ =
        fs::temp_directory_path() /
        ("ambershore-lookup-" +
         std::to_string(
             std::chrono::steady_clock::now().time_since_epoch().count()));
    ASSERT_TRUE(fs::create_directories(folder_));
    for (const std::wstring& name : names) {
      std::ofstream file(folder_ / name, std::ios::binary);
      file << "MZ";
      ASSERT_TRUE(file.good());
    }
  }

  // The name of the file that |name| finds, or empty.
  std::wstring found(const std::string& name) {
    const std::string path = findProgram(folder_.string(), name);
    if (path.empty()) return std::wstring();
    // A path in the texts' encoding (UTF-8), in the folder itself.
    const fs::path wide = wideFromUtf8(path);
    EXPECT_EQ(wide.parent_path(), fs::absolute(folder_)) << path;
    return wide.filename().wstring();
  }

  SavedVariable path_;
  SavedVariable pathExt_;
  fs::path folder_;
};

TEST_F(ProgramLookupWin32Test, NamesAreTriedAsCmdTriesThem) {
  struct Case {
    const wchar_t* pathExt;  // nullptr: PATHEXT unset
    std::vector<std::wstring> files;
    const char* name;
    const wchar_t* expected;  // empty: nothing found
  };
  const Case cases[] = {
      // PATHEXT's order, not a fixed one.
      {L".CMD;.EXE", {L"TALVOR.EXE", L"TALVOR.CMD"}, "TALVOR", L"TALVOR.CMD"},
      {L".EXE;.CMD", {L"TALVOR.EXE", L"TALVOR.CMD"}, "TALVOR", L"TALVOR.EXE"},
      // Only PATHEXT's extensions.
      {L".EXE", {L"TALVOR.BAT"}, "TALVOR", L""},
      {L".EXE;.BAT", {L"TALVOR.BAT"}, "TALVOR", L"TALVOR.BAT"},
      // Its entries may be quoted, and an empty one counts for nothing.
      {L"\".BAT\";;.EXE",
       {L"TALVOR.EXE", L"TALVOR.BAT"},
       "TALVOR",
       L"TALVOR.BAT"},
      // A name with an extension is tried as it is before any other.
      {L".COM;.EXE",
       {L"TALVOR.EXE", L"TALVOR.EXE.COM"},
       "TALVOR.EXE",
       L"TALVOR.EXE"},
      {L".COM;.EXE", {L"TALVOR.EXE.COM"}, "TALVOR.EXE", L"TALVOR.EXE.COM"},
      // A name without one is never taken as it is.
      {L".EXE", {L"TALVOR", L"TALVOR.EXE"}, "TALVOR", L"TALVOR.EXE"},
      {L".EXE", {L"TALVOR"}, "TALVOR", L""},
      // Without PATHEXT, cmd.exe's own list.
      {nullptr, {L"TALVOR.CMD", L"TALVOR.BAT"}, "TALVOR", L"TALVOR.BAT"},
      {nullptr, {L"TALVOR.EXE", L"TALVOR.COM"}, "TALVOR", L"TALVOR.COM"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetEnvironmentVariableW(L"PATHEXT", c.pathExt) ||
                GetLastError() == ERROR_ENVVAR_NOT_FOUND);
    makeFolder(c.files);
    EXPECT_EQ(found(c.name), c.expected)
        << c.name << " with PATHEXT="
        << (c.pathExt ? fs::path(c.pathExt).string() : "(unset)");
  }
}

TEST_F(ProgramLookupWin32Test, ANameThatIsNoTextFindsNothing) {
  ASSERT_TRUE(SetEnvironmentVariableW(L"PATHEXT", L".EXE"));
  // The file a replacement character would stand for is there, and found
  // by its own name.
  makeFolder({L"TALVOR\uFFFD.EXE"});
  EXPECT_EQ(found("TALVOR\xEF\xBF\xBD.EXE"), L"TALVOR\uFFFD.EXE");
  EXPECT_EQ(found("TALVOR\xEF\xBF\xBD"), L"TALVOR\uFFFD.EXE");
  for (const char* name : {"TALVOR\xFF.EXE", "TALVOR\xFF", "TALVOR\xC3.EXE"}) {
    EXPECT_EQ(found(name), L"") << name;
  }
}

// A tool on PATH: every entry counts, the last one as much as the others,
// and the game's folder is looked in first.
TEST_F(ProgramLookupWin32Test, EveryEntryOfPathIsLookedIn) {
  ASSERT_TRUE(SetEnvironmentVariableW(L"PATHEXT", L".COM;.EXE"));
  makeFolder({});
  const fs::path game = folder_ / "game";
  const fs::path empty = folder_ / "empty";
  const fs::path tools = folder_ / "tools";
  for (const fs::path& folder : {game, empty, tools})
    ASSERT_TRUE(fs::create_directories(folder));
  {
    std::ofstream file(tools / "QUILLBOX.EXE", std::ios::binary);
    file << "MZ";
    ASSERT_TRUE(file.good());
  }
  const std::wstring e = empty.wstring();
  const std::wstring t = tools.wstring();
  const std::wstring paths[] = {
      t,
      e + L";" + t,
      e + L";" + t + L";",
      e + L";;\"" + t + L"\"",
      t + L";" + e,
  };
  for (const std::wstring& path : paths) {
    ASSERT_TRUE(SetEnvironmentVariableW(L"PATH", path.c_str()));
    const std::string label = "PATH=" + fs::path(path).string();
    for (const char* name : {"QUILLBOX", "QUILLBOX.EXE"}) {
      const std::string found = findProgram(game.string(), name);
      EXPECT_EQ(fs::path(wideFromUtf8(found)),
                fs::absolute(tools / "QUILLBOX.EXE"))
          << name << " with " << label;
      EXPECT_EQ(findOnPath(game.string(), name), found)
          << name << " with " << label;
    }
  }
  // Only PATH's folders: the empty one alone finds nothing.
  ASSERT_TRUE(SetEnvironmentVariableW(L"PATH", e.c_str()));
  EXPECT_EQ(findProgram(game.string(), "QUILLBOX"), "");
}

// The volume and file ID of the file at |path|.
bool fileIdentity(const std::wstring& path, BY_HANDLE_FILE_INFORMATION* info) {
  HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const BOOL known = GetFileInformationByHandle(file, info);
  CloseHandle(file);
  return known != FALSE;
}

// A program in the game's folder, the current directory, whose full path
// is MAX_PATH or longer: found by its short 8.3 path, which CreateProcessW
// takes, and which names the same file.
TEST_F(ProgramLookupWin32Test, AProgramBeyondMaxPathIsNamedByItsShortPath) {
  ASSERT_TRUE(SetEnvironmentVariableW(L"PATHEXT", L".EXE"));
  makeFolder({});
  // The game's folder as long as a current directory may be.
  std::wstring game = fs::absolute(folder_).wstring();
  while (game.size() < MAX_PATH - 7) {
    const std::size_t room = MAX_PATH - 7 - game.size() - 1;
    game += L'\\' + std::wstring(room < 60 ? room : 60, L'd');
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + game).c_str(), nullptr));
  }
  ASSERT_EQ(game.size(), MAX_PATH - 7u);
  const std::wstring program = game + L"\\TALVOR.EXE";
  ASSERT_GE(program.size(), static_cast<std::size_t>(MAX_PATH));
  {
    std::ofstream file(fs::path(L"\\\\?\\" + program), std::ios::binary);
    file << "MZ";
    ASSERT_TRUE(file.good());
  }
  const fs::path previous = fs::current_path();
  ASSERT_TRUE(SetCurrentDirectoryW(game.c_str()));
  const std::string found = findProgram(".", "TALVOR");
  fs::current_path(previous);
  const std::wstring wide = wideFromUtf8(found);
  EXPECT_LT(wide.size(), static_cast<std::size_t>(MAX_PATH)) << found;
  EXPECT_NE(wide, program);
  BY_HANDLE_FILE_INFORMATION foundFile;
  BY_HANDLE_FILE_INFORMATION programFile;
  ASSERT_TRUE(fileIdentity(wide, &foundFile)) << found;
  ASSERT_TRUE(fileIdentity(L"\\\\?\\" + program, &programFile));
  EXPECT_EQ(foundFile.dwVolumeSerialNumber, programFile.dwVolumeSerialNumber);
  EXPECT_EQ(foundFile.nFileIndexHigh, programFile.nFileIndexHigh);
  EXPECT_EQ(foundFile.nFileIndexLow, programFile.nFileIndexLow);
}

}  // namespace
