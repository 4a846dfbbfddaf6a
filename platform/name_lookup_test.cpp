#include "platform/name_lookup.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A folder of entries of every kind, looked at from elsewhere, as the
// checker looks at a catalogue's folder.
class NameLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (fs::temp_directory_path() / "ambershore-names-XXXXXX").string();
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    folder_ = pattern;
    for (const char* name :
         {"DEMO1.DMO", "demo1.dmo", "Demo2.Dmo", "demo2.dmo", "notes.txt"})
      std::ofstream(folder_ / name) << name;
    fs::create_directory(folder_ / "dir.dmo");
    fs::create_symlink("nowhere", folder_ / "link.dmo");
    ASSERT_EQ(mkfifo((folder_ / "pipe.dmo").c_str(), 0644), 0);
  }
  void TearDown() override { fs::remove_all(folder_); }

  static std::vector<std::string> names(
      const std::vector<FolderEntry>& entries) {
    std::vector<std::string> found;
    for (const FolderEntry& entry : entries) found.push_back(entry.name);
    return found;
  }

  // The entries that |find| (findEntries or deletableEntries) finds for
  // |word| in the test's folder, which can always be read.
  using Find = bool (*)(const std::string&, const std::string&,
                        std::vector<FolderEntry>*, std::string*);
  std::vector<FolderEntry> found(Find find, const std::string& word) {
    std::vector<FolderEntry> entries;
    std::string err;
    EXPECT_TRUE(find(folder_.string(), word, &entries, &err)) << word << err;
    return entries;
  }

  fs::path folder_;
};

TEST_F(NameLookupTest, AListingHoldsEveryEntryOnceWithItsKind) {
  std::vector<FolderEntry> entries;
  ASSERT_EQ(listFolder(folder_.string(), &entries), 0);
  std::map<std::string, EntryKind> listed;
  for (const FolderEntry& entry : entries)
    EXPECT_TRUE(listed.emplace(entry.name, entry.kind).second) << entry.name;
  // Neither "." nor "..": a pattern such as "*" or ".*" must not meet them.
  EXPECT_EQ(listed, (std::map<std::string, EntryKind>{
                        {"DEMO1.DMO", EntryKind::kFile},
                        {"Demo2.Dmo", EntryKind::kFile},
                        {"demo1.dmo", EntryKind::kFile},
                        {"demo2.dmo", EntryKind::kFile},
                        {"dir.dmo", EntryKind::kFolder},
                        {"link.dmo", EntryKind::kLink},
                        {"notes.txt", EntryKind::kFile},
                        {"pipe.dmo", EntryKind::kOther},
                    }));
}

// A folder kept open lists what is there at each listing, not what was
// there at the first, and lists it as a fresh listing does.
TEST_F(NameLookupTest, AKeptFolderListsTheFolderAsItStandsEachTime) {
  KeptFolder kept(folder_.string());
  const auto namesNow = [&kept] {
    std::vector<FolderEntry> entries;
    EXPECT_EQ(kept.list(&entries), 0);
    std::map<std::string, EntryKind> listed;
    for (const FolderEntry& entry : entries)
      EXPECT_TRUE(listed.emplace(entry.name, entry.kind).second) << entry.name;
    return listed;
  };
  const auto fresh = [this] {
    std::vector<FolderEntry> entries;
    EXPECT_EQ(listFolder(folder_.string(), &entries), 0);
    std::map<std::string, EntryKind> listed;
    for (const FolderEntry& entry : entries)
      listed.emplace(entry.name, entry.kind);
    return listed;
  };
  std::map<std::string, EntryKind> expected = fresh();
  EXPECT_EQ(expected.size(), 8u);
  EXPECT_EQ(namesNow(), expected);
  fs::remove(folder_ / "notes.txt");
  std::ofstream(folder_ / "DEMO3.DMO") << "made";
  expected.erase("notes.txt");
  expected.emplace("DEMO3.DMO", EntryKind::kFile);
  EXPECT_EQ(fresh(), expected);
  EXPECT_EQ(namesNow(), expected);
  EXPECT_EQ(namesNow(), expected);
}

// A folder that cannot be opened is tried again at the next listing.
TEST(KeptFolder, OneThatCannotBeOpenedYetIsListedOnceItCanBe) {
  std::string pattern =
      (fs::temp_directory_path() / "ambershore-kept-XXXXXX").string();
  ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
  const fs::path folder = fs::path(pattern) / "later";
  KeptFolder kept(folder.string());
  std::vector<FolderEntry> entries;
  EXPECT_EQ(kept.list(&entries), ENOENT);
  EXPECT_TRUE(entries.empty());
  fs::create_directory(folder);
  std::ofstream(folder / "DEMO1.DMO") << "1";
  EXPECT_EQ(kept.list(&entries), 0);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "DEMO1.DMO");
  fs::remove_all(pattern);
}

TEST_F(NameLookupTest, ExactNameFirstThenItsOtherLetterCases) {
  const std::string folder = folder_.string();
  struct Case {
    const char* word;
    std::vector<std::string> found;
  } cases[] = {
      {"DEMO1.DMO", {"DEMO1.DMO"}},
      {"demo1.dmo", {"demo1.dmo"}},
      // No exact name: every other letter case, in byte order.
      {"DEMO2.DMO", {"Demo2.Dmo", "demo2.dmo"}},
      {"Notes.TXT", {"notes.txt"}},
      {"*.DMO",
       {"DEMO1.DMO", "Demo2.Dmo", "demo1.dmo", "demo2.dmo", "dir.dmo",
        "link.dmo", "pipe.dmo"}},
      {"DEMO3.DMO", {}},
      {"dir.dmo/x", {}},
      {"../x", {}},
      {"..", {}},
  };
  std::vector<FolderEntry> listing;
  ASSERT_EQ(listFolder(folder, &listing), 0);
  for (const Case& c : cases) {
    EXPECT_EQ(names(found(findEntries, c.word)), c.found) << c.word;
    // One listing tells the same, without asking the folder again.
    EXPECT_EQ(names(entriesNamed(listing, c.word)), c.found) << c.word;
  }
}

TEST_F(NameLookupTest, DeletesOnlyFilesAndLinks) {
  const std::vector<FolderEntry> matches = found(deletableEntries, "*.dmo");
  EXPECT_EQ(names(matches),
            (std::vector<std::string>{"DEMO1.DMO", "Demo2.Dmo", "demo1.dmo",
                                      "demo2.dmo", "link.dmo"}));
  ASSERT_FALSE(matches.empty());
  EXPECT_EQ(matches.back().kind, EntryKind::kLink);
  EXPECT_EQ(names(found(deletableEntries, "pipe.dmo")),
            std::vector<std::string>());
  std::vector<FolderEntry> listing;
  ASSERT_EQ(listFolder(folder_.string(), &listing), 0);
  for (const char* word : {"*.dmo", "pipe.dmo", "DIR.DMO", "link.dmo"}) {
    EXPECT_EQ(names(deletableNamed(listing, word)),
              names(found(deletableEntries, word)))
        << word;
  }
}

using NameLookupDeathTest = NameLookupTest;

TEST_F(NameLookupDeathTest, AFolderThatCannotBeListedSaysSo) {
  // Mode 0333 binds the folder's owner, but not root, who reads every
  // folder: root looks as nobody, in a folder of nobody's.
  const bool root = geteuid() == 0;
  const uid_t nobody = 65534;
  if (root) {
    ASSERT_EQ(chown(folder_.c_str(), nobody, nobody), 0);
  }
  ASSERT_EQ(chmod(folder_.c_str(), 0333), 0);
  // Named from its parent, so that nobody needs no way through the folders
  // above it (a build may sit under a home folder of mode 0700).
  const std::string folder = folder_.filename().string();
  EXPECT_EXIT(
      {
        if (chdir(folder_.parent_path().c_str()) != 0) std::_Exit(4);
        if (root && (setgid(nobody) != 0 || setuid(nobody) != 0)) std::_Exit(2);
        // The exact name needs no listing; its other letter cases do.
        std::vector<FolderEntry> exact;
        std::vector<FolderEntry> other;
        std::string exactErr;
        std::string otherErr;
        const bool right =
            findEntries(folder, "DEMO1.DMO", &exact, &exactErr) &&
            exact.size() == 1 && exact[0].name == "DEMO1.DMO" &&
            !findEntries(folder, "DEMO2.DMO", &other, &otherErr) &&
            other.empty() &&
            otherErr ==
                "cannot read the folder: " + describeSystemError(EACCES);
        std::_Exit(right ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
  ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
}

}  // namespace
