#include "foundation/text_utils.h"

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include <gtest/gtest.h>

namespace {

TEST(TrimInPlace, StripsSpacesAndTabsFromBothEndsOnly) {
  struct Case {
    const char* input;
    const char* expected;
  } cases[] = {
      {" \t x\t ", "x"},
      {"x", "x"},
      {"  \t\t ", ""},
      {"", ""},
      {"\t Mod Directory  \t", "Mod Directory"},
      {"a  b", "a  b"},
      {"value\r", "value\r"},
      {" \rx\n ", "\rx\n"},
      {"lead", "lead"},
      {"trail \t", "trail"},
  };
  for (const Case& c : cases) {
    // trimInPlace writes to its argument, so the literal is copied into storage that may be
    // changed. For an empty string, &buffer[0] points at the terminator.
    std::string buffer(c.input);
    trimInPlace(&buffer[0]);
    EXPECT_STREQ(buffer.c_str(), c.expected) << "input: [" << c.input << "]";
  }
}

TEST(TrimInPlace, LeavesNullAndBytesBehindTheTerminator) {
  // There is nothing to expect here: coming back without touching memory is the check.
  trimInPlace(nullptr);
  // "ab" lies at 2 and 3. Moved to 0 and 1 with a NUL at 2, it leaves its old b at 3 and the
  // blanks at 4 and 5.
  char text[] = "  ab  ";
  trimInPlace(text);
  EXPECT_STREQ(text, "ab");
  // Storage is not shrunk: the tail keeps what the move left there.
  EXPECT_EQ(text[3], 'b');
  EXPECT_EQ(text[5], ' ');
}

TEST(Trimmed, NarrowsARangeToItsTextBetweenTheBlanks) {
  struct Case {
    const char* input;
    std::size_t from;  // where the trimmed range begins
    const char* expected;
  } cases[] = {
      {" \t x\t ", 3, "x"},
      {"x", 0, "x"},
      {"  \t\t ", 5, ""},
      {"", 0, ""},
      {"\t Mod Directory  \t", 2, "Mod Directory"},
      {"value\r", 0, "value\r"},
      {" \rx\n ", 1, "\rx\n"},
  };
  for (const Case& c : cases) {
    TextRange whole = rangeOf(c.input);
    ASSERT_EQ(whole.size(), std::strlen(c.input));
    TextRange kept = trimmed(whole);
    EXPECT_EQ(kept.begin, c.input + c.from) << "input: [" << c.input << "]";
    EXPECT_EQ(std::string(kept.begin, kept.end), c.expected)
        << "input: [" << c.input << "]";
    // A std::string's piece is trimmed by the same rule, in place.
    const std::string_view text(c.input);
    const std::string_view cut = trimmed(text);
    EXPECT_EQ(cut.data(), text.data() + c.from) << "input: [" << c.input << "]";
    EXPECT_EQ(cut, c.expected) << "input: [" << c.input << "]";
  }
  // A text with a NUL in it is trimmed at its ends alone.
  const std::string held("\t a\0b \0", 7);
  EXPECT_EQ(trimmed(std::string_view(held)), std::string_view("a\0b \0", 5));
  // Only the range counts: blanks beyond its end are not looked at.
  const char line[] = "  Name : x";
  TextRange key = trimmed({line, line + 7});
  EXPECT_EQ(std::string(key.begin, key.end), "Name");
  TextRange none = rangeOf(nullptr);
  EXPECT_EQ(none.begin, nullptr);
  EXPECT_EQ(none.size(), 0u);
  EXPECT_STREQ(copyText(key).get(), "Name");
  EXPECT_STREQ(copyText(none).get(), "");
}

TEST(TrimmedCopy, CopiesAndTrimsWithoutTouchingTheSource) {
  // Null stays null, while an empty source gives an empty text: the two remain distinct.
  EXPECT_EQ(trimmedCopy(nullptr), nullptr);
  OwnedText empty = trimmedCopy("");
  // An ASSERT, because the next line reads through the pointer.
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty.get(), "");

  const char source[] = " \tSettings \t";
  OwnedText copy = trimmedCopy(source);
  EXPECT_STREQ(copy.get(), "Settings");
  EXPECT_STREQ(source, " \tSettings \t");
  EXPECT_NE(copy.get(), source);
}

TEST(Substring, TakesTheInclusiveRangeClampedToTheText) {
  struct Case {
    const char* source;
    int32_t first;
    int32_t last;
    const char* expected;
  } cases[] = {
      {nullptr, 0, 5, ""},
      {"", 0, 0, ""},
      {"", -3, 40, ""},
      {"abcdef", 2, 2, "c"},
      {"abcdef", -5, 1, "ab"},
      {"abcdef", 3, 1000, "def"},
      {"abcdef", 3, 2, ""},
      {"abcdef", 0, -1, ""},
      {"abcdef", 0, 5, "abcdef"},
      {"abcdef", 6, 9, ""},
      {"abcdef", INT32_MIN, INT32_MAX, "abcdef"},
      {"abcdef", INT32_MAX, INT32_MAX, ""},
  };
  // The widest bounds are harmless to the arithmetic: INT32_MIN is raised to 0 and INT32_MAX
  // lowered to 5, which gives all of "abcdef". A |first| of INT32_MAX stays above the lowered
  // |last|, so the result is empty.
  for (const Case& c : cases) {
    OwnedText result = substring(c.source, c.first, c.last);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result.get(), c.expected)
        << "[" << (c.source ? c.source : "(null)") << "] " << c.first << ".."
        << c.last;
  }
}

// appendBounded takes nothing but a command buffer.
static_assert(std::is_invocable_v<decltype(appendBounded),
                                  char (&)[kCommandBufferSize], const char*>);
// A plain pointer does not carry the size of its array, so it is refused at compile time.
static_assert(
    !std::is_invocable_v<decltype(appendBounded), char*, const char*>);
// A reference to an array binds only to the exact size, so even a buffer one byte larger is
// refused.
static_assert(
    !std::is_invocable_v<decltype(appendBounded),
                         char (&)[kCommandBufferSize + 1], const char*>);

// GoogleTest builds a new fixture for each test, so each starts with an empty text and a zeroed
// guard. The order of the two arrays matters: members with the same access are laid out as
// declared, which puts |guard| where a write past the end of |buffer| would land.
class AppendBounded : public ::testing::Test {
 protected:
  // |characters| may be at most 1023, as the terminator goes right behind them.
  void fill(std::size_t characters) {
    std::memset(buffer, 'a', characters);
    buffer[characters] = '\0';
  }
  char buffer[kCommandBufferSize] = {};
  char guard[8] = {};  // right behind the buffer, never to be written
};

TEST_F(AppendBounded, AppendsWholeTextWhenItFits) {
  std::strcpy(buffer, "TALVOR.EXE");
  // No separator is put between the pieces: the blank before /g is there because it is passed, and
  // the path after it follows directly.
  appendBounded(buffer, " /g");
  appendBounded(buffer, "");
  appendBounded(buffer, "MODS\\X.ARC");
  EXPECT_STREQ(buffer, "TALVOR.EXE /gMODS\\X.ARC");
}

TEST_F(AppendBounded, KeepsOnlyWhatFitsIn1023Characters) {
  // 1020 characters leave room for three more and the terminator, so of the ten digits only 012
  // are kept.
  fill(1020);
  // Guard bytes behind the buffer's end must never be written.
  std::memset(guard, '#', sizeof guard);
  appendBounded(buffer, "0123456789");
  EXPECT_EQ(std::strlen(buffer), 1023u);
  EXPECT_EQ(std::string(buffer + 1020), "012");
  EXPECT_EQ(buffer[1023], '\0');
  EXPECT_EQ(std::string(guard, sizeof guard), "########");
}

TEST_F(AppendBounded, FullBufferStaysUnchanged) {
  // With 1023 characters there is no room left: nothing is copied, and the terminator is written
  // again where it already stood.
  fill(1023);
  appendBounded(buffer, "more");
  EXPECT_EQ(std::strlen(buffer), 1023u);
  EXPECT_EQ(buffer[1022], 'a');
  EXPECT_EQ(buffer[1023], '\0');
}

// Reduces a comparison to -1, 0 or 1 for cases where only the order matters, not the exact byte
// difference.
int sign(int value) { return (value > 0) - (value < 0); }

// Two bytes above 127 that Latin-1 would call a letter and its lower case
// (E and e with an acute accent): only A to Z fold, so these stay apart.
const char kHighUpper[] = {static_cast<char>(0xC9), '\0'};
// Where char is signed, 0xE9 does not fit it, and the braces would reject the constant without the
// cast.
const char kHighLower[] = {static_cast<char>(0xE9), '\0'};

// Two texts and what a comparison of them should answer.
template <typename Answer>
struct TextPairCase {
  // Either text may be null in the compareNoCase table, but not in the sameKey table, whose loop
  // builds a std::string from both.
  const char* a;
  const char* b;
  Answer expected;
};

TEST(CompareNoCase, FollowsTheNullRulesAndFoldsOnlyAsciiLetters) {
  const TextPairCase<int> cases[] = {
      {nullptr, nullptr, 0},
      {nullptr, "", 1},
      {"", nullptr, -1},
      {"", "", 0},
      {"Settings", "sETTINGS", 0},
      {"SETTINGS", "settings", 0},
      {"Mod", "Mod Directory", -' '},
      {"Mod Directory", "Mod", ' '},
      {kHighUpper, kHighLower, -32},
      {"a", "B", 'a' - 'b'},
      {"[", "{", '[' - '{'},
      {"@", "`", '@' - '`'},
  };
  // The expected values are exact differences of folded bytes. "Mod" ends where "Mod Directory"
  // has its blank, which gives 0 - 32; "a" meets the folded b and gives -1. "[" and "{" are 32
  // apart just as a capital and its small letter are, yet must stay different, and so must "@" and
  // "`".
  for (const TextPairCase<int>& c : cases) {
    EXPECT_EQ(compareNoCase(c.a, c.b), c.expected)
        << "[" << (c.a ? c.a : "(null)") << "] vs [" << (c.b ? c.b : "(null)")
        << "]";
  }
}

TEST(CompareNoCase, OrdersBytesAbove127AfterAscii) {
  // Read as a signed char, 200 would be -56 and sort before the ASCII bytes, so this fails unless
  // the bytes are compared as unsigned.
  const char high[] = {static_cast<char>(200), '\0'};
  EXPECT_EQ(sign(compareNoCase(high, "z")), 1);
  EXPECT_EQ(sign(compareNoCase("Z", high)), -1);
  EXPECT_EQ(sign(compareNoCase("~", high)), -1);
}

TEST(SameKey, MatchesCompareNoCaseOnACutText) {
  // The key is a piece of a longer line with no NUL behind it: line + 4 is the colon, which must
  // not take part in the comparison.
  const char line[] = "NAME: x";
  EXPECT_TRUE(sameKey(TextRange{line, line + 4}, rangeOf("Name")));
  EXPECT_TRUE(sameKey(TextRange{line, line + 4}, rangeOf("name")));
  EXPECT_FALSE(
      sameKey(TextRange{line, line + 3}, rangeOf("Name")));  // cut shorter
  EXPECT_FALSE(
      sameKey(TextRange{line, line + 5}, rangeOf("Name")));  // cut longer
  EXPECT_FALSE(
      sameKey(TextRange{line, line + 4}, rangeOf("Names")));  // other longer
  EXPECT_FALSE(sameKey(TextRange{line, line + 4}, rangeOf("Nome")));
  EXPECT_TRUE(sameKey(TextRange{line, line + 0}, rangeOf("")));
  EXPECT_FALSE(sameKey(TextRange{line, line + 0}, rangeOf("N")));
  // Only A to Z fold: a high byte stays itself.
  EXPECT_TRUE(
      sameKey(TextRange{kHighUpper, kHighUpper + 1}, rangeOf(kHighUpper)));
  EXPECT_FALSE(
      sameKey(TextRange{kHighUpper, kHighUpper + 1}, rangeOf(kHighLower)));
  // These two differ only in bit 5, so keyHash gives them the same value, and sameKey has to tell
  // them apart.
  EXPECT_FALSE(sameKey(rangeOf("["), rangeOf("{")));
}

TEST(SameKey, KeysMatchWithoutCaseAndHashAlike) {
  const TextPairCase<bool> cases[] = {
      {"Mod Directory", "MOD DIRECTORY", true},
      {"mod directory", "Mod Directory", true},
      {"Mod Directory", "Mod  Directory", false},
      {"Mod Directory", "ModDirectory", false},
      {"Name", "Names", false},
      {"Names", "Name", false},
      {"", "", true},
      {"", "x", false},
      {"[", "{", false},
      {kHighUpper, kHighUpper, true},
      {kHighUpper, kHighLower, false},
  };
  for (const TextPairCase<bool>& c : cases) {
    const std::string shown = std::string("[") + c.a + "] [" + c.b + "]";
    EXPECT_EQ(sameKey(c.a, c.b), c.expected) << shown;
    EXPECT_EQ(sameKey(rangeOf(c.a), rangeOf(c.b)), c.expected) << shown;
    // Checked in one direction only: the same keys must hash alike, but different keys may
    // collide, as "[" and "{" do.
    if (c.expected) {
      EXPECT_EQ(keyHash(rangeOf(c.a)), keyHash(rangeOf(c.b))) << shown;
    }
  }
  // The range form looks only at the range; a null text is no key.
  const char line[] = "NAME: x";
  EXPECT_TRUE(sameKey(TextRange{line, line + 4}, rangeOf("name")));
  EXPECT_FALSE(sameKey(TextRange{line, line + 5}, rangeOf("name")));
  EXPECT_EQ(keyHash({line, line + 4}), keyHash(rangeOf("Name")));
  EXPECT_FALSE(sameKey("Name", nullptr));
  EXPECT_TRUE(sameKey(nullptr, nullptr));
  // FNV-1a of the empty text is its offset basis; of "a", a literal value.
  EXPECT_EQ(keyHash(rangeOf("")), 2166136261u);
  // 'A' is 0x41, and with bit 5 set it becomes 0x61, which is 'a'; so the hash of "A" is that of
  // "a".
  EXPECT_EQ(keyHash(rangeOf("A")), 0xe40c292cu);
}

TEST(FoldCase, MatchesTolowerForEveryByte) {
  const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string lower = "abcdefghijklmnopqrstuvwxyz";
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int i = 0; i < 256; ++i) {
    // The 26 capitals become their small letters; every other byte stays.
    std::size_t letter = upper.find(static_cast<char>(i));
    // For i = 0 find gives npos, since the terminator is not among the characters searched, so the
    // NUL is expected to stay itself.
    unsigned char expected = letter != std::string::npos
                                 ? static_cast<unsigned char>(lower[letter])
                                 : static_cast<unsigned char>(i);
    EXPECT_EQ(foldCase(static_cast<unsigned char>(i)), expected) << i;
    // The table stands for tolower() in the default locale.
    EXPECT_EQ(foldCase(static_cast<unsigned char>(i)), std::tolower(i)) << i;
  }
}

}  // namespace

namespace {

struct Bytes {
  const char* what;
  std::string bytes;
  bool valid;
};

// The boundaries of each form, and a byte beyond each.
const Bytes kCases[] = {
    {"empty", "", true},
    {"ASCII", "Night Shift", true},
    {"two bytes", "Caf\xC3\xA9", true},
    {"three bytes", "\xE2\x82\xAC", true},
    {"four bytes", "\xF0\x9F\x8E\xAE", true},
    {"highest character", "\xF4\x8F\xBF\xBF", true},
    {"lowest three-byte form", "\xE0\xA0\x80", true},
    {"last before the surrogates", "\xED\x9F\xBF", true},
    {"Latin-1 e acute alone", "Caf\xE9", false},
    {"continuation alone", "\x80", false},
    {"overlong two bytes", "\xC0\xAF", false},
    {"overlong C1", "\xC1\xBF", false},
    {"overlong three bytes", "\xE0\x9F\xBF", false},
    {"surrogate", "\xED\xA0\x80", false},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
    {"lead byte F5", "\xF5\x80\x80\x80", false},
    {"cut at the end", "Caf\xC3", false},
    {"cut by ASCII", "\xE2\x82x", false},
};

TEST(Utf8CheckTest, TellsWellFormedBytesFromOthers) {
  for (const Bytes& c : kCases) {
    Utf8Check whole;
    whole.add(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(whole.valid(), c.valid) << c.what;
    // Byte by byte, as the pieces of a file read in blocks may cut it.
    Utf8Check pieces;
    for (char b : c.bytes) pieces.add(&b, 1);
    EXPECT_EQ(pieces.valid(), c.valid) << c.what << ", byte by byte";
  }
}

TEST(Utf8CharacterTest, ReadsTheSameCharactersThatTheCheckPasses) {
  // Character by character, the bytes of a case are read to their end
  // exactly when the check passes them.
  for (const Bytes& c : kCases) {
    std::size_t i = 0;
    while (i < c.bytes.size()) {
      char32_t code = 0;
      const auto byte = static_cast<unsigned char>(c.bytes[i]);
      const std::size_t length =
          byte < 0x80 ? 1 : utf8CharacterAt(c.bytes, i, &code);
      if (length == 0) break;
      i += length;
    }
    EXPECT_EQ(i == c.bytes.size(), c.valid) << c.what;
  }
  struct Character {
    const char* bytes;
    std::size_t at, length;
    char32_t code;
  } const characters[] = {
      {"Caf\xC3\xA9", 3, 2, 0xE9},
      {"\xE2\x82\xAC", 0, 3, 0x20AC},
      {"x\xF0\x9F\x8E\xAE", 1, 4, 0x1F3AE},
      {"\xF4\x8F\xBF\xBF", 0, 4, 0x10FFFF},
      {"A", 0, 0, 0},         // ASCII is no character of two bytes or more
      {"\xC3\xA9", 1, 0, 0},  // a continuation byte begins none
      {"\xE2\x82", 0, 0, 0},  // cut at the end
  };
  for (const Character& c : characters) {
    char32_t code = 0;
    EXPECT_EQ(utf8CharacterAt(c.bytes, c.at, &code), c.length) << c.bytes;
    EXPECT_EQ(code, c.code) << c.bytes;
  }
}

TEST(Utf8CheckTest, SaysWhetherABytePassedAscii) {
  Utf8Check ascii;
  ascii.add("Night Shift", 11);
  EXPECT_FALSE(ascii.sawBeyondAscii());
  Utf8Check latin;
  latin.add("Caf\xE9", 4);
  EXPECT_TRUE(latin.sawBeyondAscii());
  EXPECT_FALSE(latin.valid());
}

TEST(Utf8DecodeTest, GivesTheCharactersOfWellFormedTextOnly) {
  std::u32string characters;
  ASSERT_TRUE(decodeUtf8("C\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE", &characters));
  EXPECT_EQ(characters, std::u32string({U'C', 0xE9, 0x20AC, 0x1F3AE}));
  EXPECT_FALSE(decodeUtf8("Caf\xE9", &characters));
}

TEST(AppendByteEscape, WritesTheByteInTwoCapitalHexDigitsAfterBackslashX) {
  struct Case {
    unsigned char byte;
    const char* shown;
  } cases[] = {
      {0x00, "\\x00"}, {0x0A, "\\x0A"}, {0x1F, "\\x1F"},
      {0x7F, "\\x7F"}, {0xAB, "\\xAB"}, {0xFF, "\\xFF"},
  };
  for (const Case& c : cases) {
    std::string text = "'";
    appendByteEscape(c.byte, &text);
    EXPECT_EQ(text, std::string("'") + c.shown) << int{c.byte};
  }
}

}  // namespace
