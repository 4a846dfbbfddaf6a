#include "config/readers.h"

#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "config/test_temp_file.h"

namespace {

TEST(ReadSection, NoFileGivesAnEmptyList) {
  const std::string missing = ::testing::TempDir() + "no such folder/a.ini";
  for (const char* path :
       {static_cast<const char*>(nullptr), "", missing.c_str()}) {
    for (const char* section :
         {"Settings", "", static_cast<const char*>(nullptr)}) {
      OwnedList<KeyValue> pairs =
          readSection(path, section, AllowDuplicates::kNo);
      ASSERT_NE(pairs, nullptr);
      EXPECT_EQ(pairs->count(), 0);
    }
  }
}

TEST(FindValue, FirstMatchingKeyWithoutCaseBorrowedFromTheList) {
  std::unique_ptr<KeyValue> emptyKey = KeyValue::make("", "for the empty key");
  std::unique_ptr<KeyValue> first =
      KeyValue::make("Mod Directory", "C:\\GAMES\\MODS\\");
  std::unique_ptr<KeyValue> second = KeyValue::make("MOD DIRECTORY", "second");
  std::unique_ptr<KeyValue> emptyValue = KeyValue::make("Con", "");
  KeyValueList list;
  for (KeyValue* pair :
       {emptyKey.get(), first.get(), second.get(), emptyValue.get()})
    list.append(pair);

  EXPECT_EQ(findValue("mod directory", &list), first->value());
  EXPECT_EQ(findValue("Mod Directory", &list), first->value());
  EXPECT_EQ(findValue("CON", &list), emptyValue->value());
  EXPECT_STREQ(findValue("Con", &list), "");
  EXPECT_EQ(findValue("Mod  Directory", &list), nullptr);
  EXPECT_EQ(findValue("Mod", &list), nullptr);
  EXPECT_EQ(findValue("", &list), nullptr);
  EXPECT_EQ(findValue(nullptr, &list), nullptr);
  EXPECT_EQ(findValue("Con", nullptr), nullptr);
  KeyValueList empty;
  EXPECT_EQ(findValue("Con", &empty), nullptr);
  EXPECT_EQ(list.count(), 4);
}

}  // namespace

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
    EXPECT_EQ(out.str(), "");
  }
}

// The header that begins the section: the name between the brackets,
// trimmed, compared without regard to case.
TEST(ReadModifications, FindsItsSectionByNameWithoutCaseAfterTrimming) {
  struct Case {
    const char* line;
    const char* section;
    bool match;
  } cases[] = {
      {"[Settings]", "Settings", true},
      {" [ SETTINGS\t] ", "settings", true},
      {"[Settings]", "Setting", false},
      {"[Setting]", "Settings", false},
      {"[Mod  List]", "Mod List", false},
      {"[ ]", "", true},
      {"[ ]", nullptr, false},
      {"[]", "", false},
      {"Settings", "Settings", false},
      {"//[Settings]", "Settings", false},
      {"[Settings]\r ", "Settings", false},
      {"[[Settings]]", "Settings", false},
      {"[a:b]", "A:B", true},
  };
  for (const Case& c : cases) {
    TempFile file(std::string(c.line) + "\nName: n\nType: t\nGroup: g\n");
    std::ostringstream out;
    EXPECT_EQ(readModifications(file.path(), c.section, out)->count(),
              c.match ? 1 : 0)
        << "line: [" << c.line << "] name: ["
        << (c.section != nullptr ? c.section : "(null)") << "]";
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
