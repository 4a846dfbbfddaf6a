#include "foundation/modification.h"

#include <cstring>
#include <sstream>

#include <gtest/gtest.h>

namespace {

TEST(Modification, KeepsCopiesOfItsFourTexts) {
  char name[] = "Night Shift";
  char type[] = "Map pack";
  char con[] = "";
  char group[] = "NIGHT.ARC";
  Modification mod(name, type, con, group);
  std::memset(name, 'x', sizeof name - 1);
  std::memset(group, 'x', sizeof group - 1);
  EXPECT_STREQ(mod.name(), "Night Shift");
  EXPECT_STREQ(mod.type(), "Map pack");
  EXPECT_STREQ(mod.con(), "");
  EXPECT_STREQ(mod.group(), "NIGHT.ARC");
}

TEST(Modification, StreamOutputWritesTheNameAlone) {
  Modification mod("Frozen Harbour", "Episode", "HARBOUR.SCR", "HARBOUR.ARC");
  std::ostringstream out;
  out << mod << '|' << mod;
  EXPECT_EQ(out.str(), "Frozen Harbour|Frozen Harbour");

  std::ostringstream printed;
  EXPECT_EQ(&mod.print(printed), &printed);
  EXPECT_EQ(printed.str(), "Frozen Harbour");
}

TEST(Modification, EmptyNameWritesNothing) {
  std::ostringstream out;
  out << "1) " << Modification("", "t", "", "g") << "\n";
  EXPECT_EQ(out.str(), "1) \n");
}

}  // namespace
