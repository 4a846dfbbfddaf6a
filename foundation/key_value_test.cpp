/*
 * Checks that a KeyValue holds exact, independent copies of its two texts, whether they come as
 * ranges or as NUL-terminated strings, and that equality looks at keys alone. The texts lie one
 * behind the other in a single allocation, so most cases vary the two lengths against each other
 * to catch a wrong offset or a missing terminator.
 */
#include "foundation/key_value.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(KeyValue, NullTextsBecomeEmptyTexts) {
  // Bound by reference because the elements of a braced list are const and a unique_ptr cannot be
  // copied.
  for (const auto& pair :
       {KeyValue::make(nullptr, nullptr),
        KeyValue::make(rangeOf(nullptr), rangeOf(nullptr))}) {
    ASSERT_NE(pair->key(), nullptr);
    ASSERT_NE(pair->value(), nullptr);
    EXPECT_STREQ(pair->key(), "");
    EXPECT_STREQ(pair->value(), "");
  }
}

TEST(KeyValue, KeepsCopiesOfItsTexts) {
  char key[] = "Mod Directory";
  char value[] = "C:\\GAMES\\MODS\\";
  std::unique_ptr<KeyValue> pair = KeyValue::make(key, value);
  // Overwriting the sources shows that the record does not point into them; the - 1 spares each
  // array's terminating NUL.
  std::memset(key, 'x', sizeof key - 1);
  std::memset(value, 'y', sizeof value - 1);
  EXPECT_STREQ(pair->key(), "Mod Directory");
  EXPECT_STREQ(pair->value(), "C:\\GAMES\\MODS\\");
}

// Texts cut from a line, as the readers cut them: each stops at its
// length, and either may be empty beside the other.
TEST(KeyValue, CopiesCutTextsByLength) {
  static const char kPairLine[] = "Name:Night";
  // The value starts at 6, behind "Group:", and is 12 long, so " trailing" must not be copied
  // although no NUL comes before it.
  static const char kLongerLine[] = "Group:H0000001.ARC trailing";
  struct Case {
    const char* what;
    const char* key;
    std::size_t keyLength;
    const char* value;
    std::size_t valueLength;
    const char* wantKey;
    const char* wantValue;
  } cases[] = {
      {"a whole line", kPairLine, 4, kPairLine + 5, 5, "Name", "Night"},
      {"inside a longer line", kLongerLine, 5, kLongerLine + 6, 12, "Group",
       "H0000001.ARC"},
      {"no key", "", 0, "value", 5, "", "value"},
      {"no value", "key", 3, "", 0, "key", ""},
  };
  for (const Case& c : cases) {
    std::unique_ptr<KeyValue> pair = KeyValue::make(
        {c.key, c.key + c.keyLength}, {c.value, c.value + c.valueLength});
    EXPECT_STREQ(pair->key(), c.wantKey) << c.what;
    EXPECT_STREQ(pair->value(), c.wantValue) << c.what;
  }
}

// Both texts share one array, so each case checks that neither runs into
// the other and that an empty or null text beside a long one stays empty.
TEST(KeyValue, EachTextIsExactlyItsOwnWhateverTheOther) {
  const std::string longText(255, 'k');
  struct Case {
    const char* key;
    const char* value;
    const char* wantKey;
    const char* wantValue;
  };
  const Case cases[] = {
      {"Name", "Night Shift", "Name", "Night Shift"},
      {nullptr, "value", "", "value"},
      {"key", nullptr, "key", ""},
      {"", "", "", ""},
      {"a", "b", "a", "b"},
      {longText.c_str(), "", longText.c_str(), ""},
      {"", longText.c_str(), "", longText.c_str()},
  };
  for (const Case& c : cases) {
    // A std::string cannot be made from a null pointer, so a null key is traced as "(null)".
    SCOPED_TRACE(std::string("key ") + (c.key ? c.key : "(null)"));
    std::unique_ptr<KeyValue> pair = KeyValue::make(c.key, c.value);
    EXPECT_STREQ(pair->key(), c.wantKey);
    EXPECT_STREQ(pair->value(), c.wantValue);
  }
}

// Every length from none to well past a line's, split three ways, gives
// back exactly its texts.
TEST(KeyValue, EveryLengthOfTheTwoTextsComesBackWhole) {
  for (std::size_t total = 0; total <= 100; ++total) {
    // A total of 5 gives key lengths 0, 2 and 5 with value lengths 5, 3 and 0, so each text is
    // also tried empty beside a full one.
    for (std::size_t keyLength : {std::size_t{0}, total / 2, total}) {
      const std::string key(keyLength, 'k');
      const std::string value(total - keyLength, 'v');
      SCOPED_TRACE("key " + std::to_string(key.size()) + ", value " +
                   std::to_string(value.size()));
      std::unique_ptr<KeyValue> cut =
          KeyValue::make({key.data(), key.data() + key.size()},
                         {value.data(), value.data() + value.size()});
      // Comparing as std::string also checks the length, so a terminator too early or too late
      // fails.
      EXPECT_EQ(std::string(cut->key()), key);
      EXPECT_EQ(std::string(cut->value()), value);
      std::unique_ptr<KeyValue> copied =
          KeyValue::make(key.c_str(), value.c_str());
      EXPECT_EQ(std::string(copied->key()), key);
      EXPECT_EQ(std::string(copied->value()), value);
    }
  }
}

TEST(KeyValue, EqualityComparesKeysWithoutCaseAndIgnoresValues) {
  auto equal = [](const char* a, const char* b) {
    // The values always differ, so a true result can only come from the keys. Both temporary
    // records live until the whole expression is done.
    return *KeyValue::make(a, "a") == *KeyValue::make(b, "b");
  };
  EXPECT_TRUE(equal("Mod Directory", "MOD DIRECTORY"));
  // A null key is stored as the empty text, so the two are equal.
  EXPECT_TRUE(equal("", nullptr));
  // Only case is overlooked: a doubled or trailing space makes another key.
  EXPECT_FALSE(equal("Mod Directory", "Mod  Directory"));
  EXPECT_FALSE(equal("Name", "Name "));
}

}  // namespace
