/*
 * Checks Modification from outside, through make, its four text accessors and its stream output.
 * Texts go in as C strings and must come back equal, both after the caller's arrays have been
 * overwritten and for mixes of empty, short and long neighbours. Streaming must write the name and
 * nothing else.
 */
#include "foundation/modification.h"

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(Modification, KeepsCopiesOfItsFourTexts) {
  char name[] = "Night Shift";
  char type[] = "Map pack";
  char con[] = "";
  char group[] = "NIGHT.ARC";
  std::unique_ptr<Modification> mod =
      Modification::make(name, type, con, group);
  // One byte less than the array is overwritten, so the terminator stays. Had make kept the
  // caller's pointer, name() would now read as eleven x's.
  std::memset(name, 'x', sizeof name - 1);
  std::memset(group, 'x', sizeof group - 1);
  EXPECT_STREQ(mod->name(), "Night Shift");
  EXPECT_STREQ(mod->type(), "Map pack");
  EXPECT_STREQ(mod->con(), "");
  EXPECT_STREQ(mod->group(), "NIGHT.ARC");
}

// The four texts lie behind one another: each case checks that every
// accessor gives exactly its own text, whatever the lengths of its
// neighbours.
TEST(Modification, EachTextIsExactlyItsOwnWhateverTheOthers) {
  const std::string longText(255, 'x');
  const char* const l = longText.c_str();
  // After "N" and two empty texts, 59 characters bring the four texts with their NULs to 2 + 1 + 1
  // + 60 = 64 bytes, and 60 characters bring them to 65.
  const std::string fitting(59, 'f');
  const std::string spilling(60, 's');
  struct Case {
    const char* name;
    const char* type;
    const char* con;
    const char* group;
  };
  const Case cases[] = {
      {"Frozen Harbour", "Episode", "HARBOUR.SCR", "HARBOUR.ARC"},
      {"", "", "", ""},
      {"", "Episode", "", "G.ARC"},
      {"N", "", "C", ""},
      {l, "", l, ""},
      {"", l, "", l},
      {l, l, l, l},
      {"N", "", "", fitting.c_str()},
      {"N", "", "", spilling.c_str()},
      {spilling.c_str(), "T", "C", "G"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "|" + c.type + "|" + c.con + "|" +
                 c.group);
    std::unique_ptr<Modification> mod =
        Modification::make(c.name, c.type, c.con, c.group);
    EXPECT_STREQ(mod->name(), c.name);
    EXPECT_STREQ(mod->type(), c.type);
    EXPECT_STREQ(mod->con(), c.con);
    EXPECT_STREQ(mod->group(), c.group);
    std::ostringstream out;
    out << *mod;
    EXPECT_EQ(out.str(), c.name);
  }
}

TEST(Modification, StreamOutputWritesTheNameAlone) {
  std::unique_ptr<Modification> made = Modification::make(
      "Frozen Harbour", "Episode", "HARBOUR.SCR", "HARBOUR.ARC");
  const Modification& mod = *made;
  std::ostringstream out;
  out << mod << '|' << mod;
  EXPECT_EQ(out.str(), "Frozen Harbour|Frozen Harbour");

  std::ostringstream printed;
  // print hands back the very stream it was given, so that output can be chained.
  EXPECT_EQ(&mod.print(printed), &printed);
  EXPECT_EQ(printed.str(), "Frozen Harbour");
}

TEST(Modification, EmptyNameWritesNothing) {
  std::ostringstream out;
  // The temporary lives until the end of the whole statement, so its name is still there while it
  // is written.
  out << "1) " << *Modification::make("", "t", "", "g") << "\n";
  EXPECT_EQ(out.str(), "1) \n");
}

}  // namespace
