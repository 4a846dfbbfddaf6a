/*
 * Checks, with a table for each function, which demo files the clean-up is said to delete and the
 * words of the line that says so. The first test builds a folder in memory, lists it through a
 * LaunchPlatform and asks filesTheCleanUpDeletes about that one listing for the three moments. The
 * second hands names straight to deletionNotice, so its cases do not depend on how files are
 * picked. The names and kinds come from the tables, not from a disk.
 */
#include "launcher/deletion_notice.h"

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// A game folder of names and kinds, listed whole or not at all.
struct Folder {
  // The map tells names apart byte for byte, so DEMO1.DMO and demo1.dmo are two entries, as in a
  // folder that minds letter case.
  std::map<std::string, EntryKind> entries;
  SystemError listError = 0;

  LaunchPlatform platform() const {
    LaunchPlatform platform;
    // The function keeps a pointer to this Folder, which must therefore outlive the platform and
    // its copies.
    platform.list = [this]() {
      FolderListing listing;
      for (const auto& [name, kind] : entries)
        listing.entries.push_back(FolderEntry{name, kind});
      // A failed listing still carries the entries; the text in unread alone marks it. The last
      // case therefore has MYRUN.DMO in its listing and must get no names all the same.
      if (listError != 0)
        listing.unread =
            "cannot read the folder: " + describeSystemError(listError);
      return listing;
    };
    return platform;
  }
};

Folder withGameFiles(std::map<std::string, EntryKind> more) {
  Folder folder;
  folder.entries = {{"Ambershore.ini", EntryKind::kFile},
                    {"DEMO1.DMO", EntryKind::kFile},
                    {"DEMO2.DMO", EntryKind::kFile},
                    {"DEMO3.DMO", EntryKind::kFile},
                    {"MODS", EntryKind::kFolder}};
  // Assigning replaces the kind of a name already there, where insert would keep the old one. A
  // name in another letter case is a further entry.
  for (const auto& entry : more) folder.entries[entry.first] = entry.second;
  return folder;
}

constexpr EntryKind kFile = EntryKind::kFile;

TEST(FilesTheCleanUpDeletes, AreTheDemoFilesThatDoNotGoAside) {
  struct Case {
    const char* what;
    Folder folder;
    Names launch;   // before the menu and before --launch
    Names restore;  // before --restore
  } cases[] = {
      {"the game's files alone", withGameFiles({}), {}, {}},
      {"a recording of the player's",
       withGameFiles({{"MYRUN.DMO", kFile}}),
       {"MYRUN.DMO"},
       {}},
      {"any letter case, sorted byte for byte; near names stay",
       withGameFiles({{"myrun.dmo", kFile},
                      {"Notes.DmO", kFile},
                      {"B.DMO", kFile},
                      {"a.dmox", kFile},
                      {"DEMO1.DMO_orig", kFile},
                      {"old.dmo.bak", kFile},
                      {"DEMO4.TEMP_DMO", kFile}}),
       {"B.DMO", "Notes.DmO", "myrun.dmo"},
       {}},
      {"a variant beside the game's file goes; the game's goes aside",
       withGameFiles({{"demo1.dmo", kFile}}),
       {"demo1.dmo"},
       {}},
      {"a lone variant is the game's file and goes aside",
       [] {
         // withGameFiles only adds, so the exact name has to be erased for demo2.dmo to stand
         // alone and be taken for the game's file.
         Folder folder = withGameFiles({{"demo2.dmo", kFile}});
         folder.entries.erase("DEMO2.DMO");
         return folder;
       }(),
       {},
       {}},
      {"two variants and no exact name: the launch refuses",
       [] {
         // Neither of the two variants can be chosen, so the answer is empty and leaves out
         // MINE.DMO too, though it bears the extension.
         Folder folder = withGameFiles(
             {{"Demo2.dmo", kFile}, {"demo2.DMO", kFile}, {"MINE.DMO", kFile}});
         folder.entries.erase("DEMO2.DMO");
         return folder;
       }(),
       {},
       {}},
      {"a folder is not deleted; a link is",
       withGameFiles(
           {{"SAVES.DMO", EntryKind::kFolder}, {"LINK.DMO", EntryKind::kLink}}),
       {"LINK.DMO"},
       {}},
      // What bears the name of a game's file aside is the interrupted
      // launch's own; the others may be the player's.
      {"after an interrupted launch",
       withGameFiles({{"DEMO1.TEMP_DMO", kFile},
                      {"demo1.dmo", kFile},
                      {"demo2.dmo", kFile},
                      {"NIGHTCAP.dmo", kFile}}),
       {"NIGHTCAP.dmo", "demo2.dmo"},
       {"NIGHTCAP.dmo", "demo2.dmo"}},
      {"an entry in the way of an aside name: both refuse",
       withGameFiles({{"demo1.temp_dmo", kFile}, {"MYRUN.DMO", kFile}}),
       {},
       {}},
      {"a game file's name on no regular file: both refuse",
       [] {
         Folder folder = withGameFiles({{"MYRUN.DMO", kFile}});
         folder.entries["DEMO2.DMO"] = EntryKind::kFolder;
         return folder;
       }(),
       {},
       {}},
      {"a folder that cannot be listed: both refuse",
       [] {
         Folder folder = withGameFiles({{"MYRUN.DMO", kFile}});
         folder.listError = EACCES;
         return folder;
       }(),
       {},
       {}},
  };
  for (const Case& c : cases) {
    const FolderListing listing = c.folder.platform().list();
    // The launch column serves two moments, which differ in the notice's words but not in the
    // files.
    EXPECT_EQ(filesTheCleanUpDeletes(listing, DeletionMoment::kBeforeMenu),
              c.launch)
        << c.what;
    EXPECT_EQ(filesTheCleanUpDeletes(listing, DeletionMoment::kBeforeLaunch),
              c.launch)
        << c.what;
    // A restore names files only where one lies aside, so this column is filled in one case alone:
    // with DEMO1.TEMP_DMO there, demo1.dmo is left out as the interrupted launch's, and
    // NIGHTCAP.dmo comes before demo2.dmo because capitals sort first.
    EXPECT_EQ(filesTheCleanUpDeletes(listing, DeletionMoment::kBeforeRestore),
              c.restore)
        << c.what;
  }
}

TEST(DeletionNotice, NamesTheFilesAndHowToKeepThem) {
  // Written out in full, though the function builds it from kDemoPattern and kGameDemoFiles, so a
  // change to those names shows here.
  const std::string between =
      " (every .dmo file here but the game's DEMO1.DMO to DEMO3.DMO); ";
  struct Case {
    Names files;
    DeletionMoment moment;
    std::string line;
  } cases[] = {
      {{}, DeletionMoment::kBeforeMenu, ""},
      {{}, DeletionMoment::kBeforeRestore, ""},
      {{"MYRUN.DMO"},
       DeletionMoment::kBeforeMenu,
       "ambershore: a launch deletes 'MYRUN.DMO'" + between +
           "to keep it, leave the menu and move it out of this folder"},
      {{"A.DMO", "my run.dmo"},
       DeletionMoment::kBeforeMenu,
       "ambershore: a launch deletes 'A.DMO' and 'my run.dmo'" + between +
           "to keep them, leave the menu and move them out of this folder"},
      {{"A.DMO", "B.DMO", "C.DMO"},
       DeletionMoment::kBeforeLaunch,
       "ambershore: this launch deletes 'A.DMO', 'B.DMO' and 'C.DMO'" +
           between +
           "to keep such a file, move it out of this folder before a launch"},
      {{"MYRUN.DMO"},
       DeletionMoment::kBeforeRestore,
       "ambershore: the restore deletes 'MYRUN.DMO'" + between +
           "to keep such a file, move it out of this folder before a "
           "restore or a launch"},
      // Six are all shown; past that, five and the count of the rest.
      {{"1.dmo", "2.dmo", "3.dmo", "4.dmo", "5.dmo", "6.dmo"},
       DeletionMoment::kBeforeMenu,
       "ambershore: a launch deletes '1.dmo', '2.dmo', '3.dmo', '4.dmo', "
       "'5.dmo' and '6.dmo'" +
           between +
           "to keep them, leave the menu and move them out of this folder"},
      {{"1.dmo", "2.dmo", "3.dmo", "4.dmo", "5.dmo", "6.dmo", "7.dmo"},
       DeletionMoment::kBeforeMenu,
       "ambershore: a launch deletes '1.dmo', '2.dmo', '3.dmo', '4.dmo', "
       "'5.dmo' and 2 more" +
           between +
           "to keep them, leave the menu and move them out of this folder"},
      // One line, whatever a name holds; letters beyond ASCII as they are.
      {{"two\nlines.dmo", "caf\xC3\xA9\x7F.dmo"},
       DeletionMoment::kBeforeLaunch,
       "ambershore: this launch deletes 'two\\x0Alines.dmo' and "
       "'caf\xC3\xA9\\x7F.dmo'" +
           between +
           "to keep such a file, move it out of this folder before a launch"},
      // The last control character is escaped; a blank is not.
      {{"unit\x1Fsep.dmo", "a b.dmo"},
       DeletionMoment::kBeforeLaunch,
       "ambershore: this launch deletes 'unit\\x1Fsep.dmo' and 'a b.dmo'" +
           between +
           "to keep such a file, move it out of this folder before a launch"},
  };
  // Traced for the long lists: six names are not more than 5 + 1, so all are shown; seven are, so
  // five are shown and 7 - 5 = 2 counted. In the table's names a hex escape takes in every hex
  // digit after it, so \x1F has to be followed by a letter such as the s of sep.
  for (const Case& c : cases)
    EXPECT_EQ(deletionNotice(c.files, c.moment), c.line) << c.files.size();
}

}  // namespace
