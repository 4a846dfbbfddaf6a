#include "foundation/key_value.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

TEST(KeyValue, NullTextsBecomeEmptyTexts) {
  KeyValue pair(nullptr, nullptr);
  ASSERT_NE(pair.key(), nullptr);
  ASSERT_NE(pair.value(), nullptr);
  EXPECT_STREQ(pair.key(), "");
  EXPECT_STREQ(pair.value(), "");
}

TEST(KeyValue, KeepsCopiesOfItsTexts) {
  char key[] = "Mod Directory";
  char value[] = "C:\\GAMES\\MODS\\";
  KeyValue pair(key, value);
  std::memset(key, 'x', sizeof key - 1);
  std::memset(value, 'y', sizeof value - 1);
  EXPECT_STREQ(pair.key(), "Mod Directory");
  EXPECT_STREQ(pair.value(), "C:\\GAMES\\MODS\\");
}

TEST(KeyValue, CopiesCutTextsByLength) {
  const char line[] = "Name:Night";
  KeyValue pair(line, 4, line + 5, 5);
  EXPECT_STREQ(pair.key(), "Name");
  EXPECT_STREQ(pair.value(), "Night");
}

TEST(KeyValue, EitherTextMayBeEmptyBesideTheOther) {
  KeyValue noKey("", 0, "value", 5);
  EXPECT_STREQ(noKey.key(), "");
  EXPECT_STREQ(noKey.value(), "value");
  KeyValue noValue("key", 3, "", 0);
  EXPECT_STREQ(noValue.key(), "key");
  EXPECT_STREQ(noValue.value(), "");
}

TEST(KeyValue, EqualityComparesKeysWithoutCaseAndIgnoresValues) {
  EXPECT_TRUE(KeyValue("Mod Directory", "a") == KeyValue("MOD DIRECTORY", "b"));
  EXPECT_TRUE(KeyValue("", "x") == KeyValue(nullptr, "y"));
  EXPECT_FALSE(KeyValue("Mod Directory", "a") ==
               KeyValue("Mod  Directory", "a"));
  EXPECT_FALSE(KeyValue("Name", "a") == KeyValue("Name ", "a"));
}

}  // namespace
