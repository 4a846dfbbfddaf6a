#include "launcher/launch_sequence.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> recordLaunch(const Modification& mod,
                                      const char* modDirectory) {
  std::vector<std::string> lines;
  launchModification(mod, modDirectory,
                     [&lines](const char* line) { lines.emplace_back(line); });
  return lines;
}

TEST(LaunchModification, RunsTheNineCommandsInOrder) {
  const std::unique_ptr<Modification> modMade =
      Modification::make("Night Shift", "Map pack", "", "NIGHT.ARC");
  const Modification& mod = *modMade;
  std::vector<std::string> expected = {
      "if exist DEMO1.DMO ren DEMO1.DMO DEMO1.TEMP_DMO",
      "if exist DEMO2.DMO ren DEMO2.DMO DEMO2.TEMP_DMO",
      "if exist DEMO3.DMO ren DEMO3.DMO DEMO3.TEMP_DMO",
      "QUILLBOX.EXE C:\\GAMES\\MODS\\NIGHT.ARC *.dmo",
      "TALVOR.EXE /gC:\\GAMES\\MODS\\NIGHT.ARC",
      "if exist *.dmo del *.dmo",
      "if exist DEMO1.TEMP_DMO ren DEMO1.TEMP_DMO DEMO1.DMO",
      "if exist DEMO2.TEMP_DMO ren DEMO2.TEMP_DMO DEMO2.DMO",
      "if exist DEMO3.TEMP_DMO ren DEMO3.TEMP_DMO DEMO3.DMO",
  };
  EXPECT_EQ(recordLaunch(mod, "C:\\GAMES\\MODS\\"), expected);
}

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
    const std::unique_ptr<Modification> modMade =
        Modification::make("name", "type", c.con, c.group);
    const Modification& mod = *modMade;
    std::vector<std::string> lines = recordLaunch(mod, c.folder);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[3], c.extraction) << "folder [" << c.folder << "]";
    EXPECT_EQ(lines[4], c.game) << "folder [" << c.folder << "]";
    // What a checker shows of a launch is what the launch runs.
    CommandLines built;
    buildCommandLines(mod, c.folder, &built);
    EXPECT_STREQ(built.extraction, c.extraction)
        << "folder [" << c.folder << "]";
    EXPECT_STREQ(built.game, c.game) << "folder [" << c.folder << "]";
  }
}

TEST(LaunchModification, MissingFolderCountsAsTheCurrentDirectory) {
  const std::unique_ptr<Modification> modMade =
      Modification::make("n", "t", "C.CON", "G.ARC");
  const Modification& mod = *modMade;
  std::vector<std::string> lines = recordLaunch(mod, nullptr);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[3], "QUILLBOX.EXE G.ARC *.dmo");
  EXPECT_EQ(lines[4], "TALVOR.EXE /gG.ARC /xC.CON");
}

TEST(LaunchModification, CutsBothLinesAt1023Characters) {
  std::string longGroup(2000, 'g');
  const std::unique_ptr<Modification> modMade =
      Modification::make("n", "t", "CON.SCR", longGroup.c_str());
  const Modification& mod = *modMade;
  std::vector<std::string> lines = recordLaunch(mod, "D\\");
  ASSERT_EQ(lines.size(), 9u);
  const std::string extraction = "QUILLBOX.EXE D\\";
  EXPECT_EQ(lines[3], extraction + std::string(1023 - extraction.size(), 'g'));
  const std::string game = "TALVOR.EXE /gD\\";
  EXPECT_EQ(lines[4], game + std::string(1023 - game.size(), 'g'));

  // A con that crosses the limit is cut inside its own text.
  std::string group(1000, 'a');
  const std::unique_ptr<Modification> crossingMade =
      Modification::make("n", "t", "LONGCON.SCR", group.c_str());
  const Modification& crossing = *crossingMade;
  lines = recordLaunch(crossing, "");
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[4].size(), 1023u);
  EXPECT_EQ(lines[4], "TALVOR.EXE /g" + group + " /xLONGCON");
  EXPECT_EQ(lines[3], "QUILLBOX.EXE " + group + " *.dmo");
}

}  // namespace
