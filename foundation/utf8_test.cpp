#include "foundation/utf8.h"

#include <gtest/gtest.h>

#include <string>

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
    // E2 82 AC passes here only if the count and the range survive from call to call.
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
  // E9 opens a three-byte sequence that never comes, so the flag is set although the text is
  // invalid.
  latin.add("Caf\xE9", 4);
  EXPECT_TRUE(latin.sawBeyondAscii());
  EXPECT_FALSE(latin.valid());
}

TEST(Utf8DecodeTest, GivesTheCharactersOfWellFormedTextOnly) {
  std::u32string characters;
  // One character of each length, so each lead byte mask is used.
  ASSERT_TRUE(decodeUtf8("C\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE", &characters));
  EXPECT_EQ(characters, std::u32string({U'C', 0xE9, 0x20AC, 0x1F3AE}));
  EXPECT_FALSE(decodeUtf8("Caf\xE9", &characters));
}

}  // namespace
