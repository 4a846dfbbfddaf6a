/*
 * Pins down what readSection returns when no file can be opened, and which pair findValue picks
 * from a list built by hand, so no test here writes a file.
 */
#include "config/section_reader.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(ReadSection, NoFileGivesAnEmptyList) {
  const std::string missing = ::testing::TempDir() + "no such folder/a.ini";
  for (const char* path :
       {static_cast<const char*>(nullptr), "", missing.c_str()}) {
    // "Settings" makes the scan search for a header, while the empty and null names take the whole
    // file; both ways must end in an empty list.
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
  // A pair with an empty key is in the list, so findValue("") returning null shows that such a key
  // is refused before the search.
  std::unique_ptr<KeyValue> emptyKey = KeyValue::make("", "for the empty key");
  std::unique_ptr<KeyValue> first =
      KeyValue::make("Mod Directory", "C:\\GAMES\\MODS\\");
  std::unique_ptr<KeyValue> second = KeyValue::make("MOD DIRECTORY", "second");
  std::unique_ptr<KeyValue> emptyValue = KeyValue::make("Con", "");
  KeyValueList list;
  for (KeyValue* pair :
       {emptyKey.get(), first.get(), second.get(), emptyValue.get()})
    list.append(pair);

  // Addresses are compared, not texts: a copied value would fail, and so would the second pair,
  // whose key matches too.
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
