#include "foundation/modification.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(KeyValue, NullTextsBecomeEmptyTexts) {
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
  std::memset(key, 'x', sizeof key - 1);
  std::memset(value, 'y', sizeof value - 1);
  EXPECT_STREQ(pair->key(), "Mod Directory");
  EXPECT_STREQ(pair->value(), "C:\\GAMES\\MODS\\");
}

// Texts cut from a line, as the readers cut them: each stops at its
// length, and either may be empty beside the other.
TEST(KeyValue, CopiesCutTextsByLength) {
  static const char kPairLine[] = "Name:Night";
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
    for (std::size_t keyLength : {std::size_t{0}, total / 2, total}) {
      const std::string key(keyLength, 'k');
      const std::string value(total - keyLength, 'v');
      SCOPED_TRACE("key " + std::to_string(key.size()) + ", value " +
                   std::to_string(value.size()));
      std::unique_ptr<KeyValue> cut =
          KeyValue::make({key.data(), key.data() + key.size()},
                         {value.data(), value.data() + value.size()});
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
    return *KeyValue::make(a, "a") == *KeyValue::make(b, "b");
  };
  EXPECT_TRUE(equal("Mod Directory", "MOD DIRECTORY"));
  EXPECT_TRUE(equal("", nullptr));
  EXPECT_FALSE(equal("Mod Directory", "Mod  Directory"));
  EXPECT_FALSE(equal("Name", "Name "));
}

}  // namespace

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
