#include "config/catalogue_reader.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(ReadModifications, NoFileGivesAnEmptyListAndNoOutput) {
  const std::string missing = ::testing::TempDir() + "no such folder/a.ini";
  for (const char* path :
       {static_cast<const char*>(nullptr), "", missing.c_str()}) {
    std::ostringstream out;
    OwnedList<Modification> mods =
        readModifications(path, "Modifications", out);
    ASSERT_NE(mods, nullptr);
    EXPECT_EQ(mods->count(), 0);
    EXPECT_EQ(mods->capacity(), 10);
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
