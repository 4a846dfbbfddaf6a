// The text rule on Windows: the catalogue's encoding is taken from its
// bytes, and the folder layer's names follow it.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/player_text.h"
#include "platform/text_encoding_win32.h"

namespace fs = std::filesystem;

namespace {

class TextEncodingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = fs::temp_directory_path() /
            ("ambershore-encoding-" +
             std::to_string(
                 std::chrono::steady_clock::now().time_since_epoch().count()) +
             ".ini");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove(path_, ignored);
    setTextCodePage(CP_UTF8);
  }
  TextEncodingChoice choiceFor(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary) << bytes;
    return useTextEncodingOf(path_.string().c_str());
  }
  std::wstring wide(const std::string& text) {
    std::wstring result;
    DWORD error = 0;
    EXPECT_TRUE(toWide(text, &result, &error)) << error;
    return result;
  }
  fs::path path_;
};

TEST_F(TextEncodingTest, WellFormedUtf8IsUtf8) {
  const TextEncodingChoice choice =
      choiceFor("[Settings]\nMod Directory: MODS\xC3\xA9/\n");
  EXPECT_EQ(choice.encoding, TextEncoding::kUtf8);
  EXPECT_TRUE(choice.beyondAscii);
  EXPECT_EQ(wide("MODS\xC3\xA9"), L"MODS\u00E9");
}

TEST_F(TextEncodingTest, AsciiIsUtf8WithNothingBeyond) {
  const TextEncodingChoice choice =
      choiceFor("[Settings]\nMod Directory: MODS/\n");
  EXPECT_EQ(choice.encoding, TextEncoding::kUtf8);
  EXPECT_FALSE(choice.beyondAscii);
}

TEST_F(TextEncodingTest, OtherBytesAreTheAnsiCodePage) {
  const TextEncodingChoice choice =
      choiceFor("[Settings]\nMod Directory: MODS\xE9/\n");
  EXPECT_EQ(choice.encoding, TextEncoding::kAnsiCodePage);
  EXPECT_EQ(choice.codePage, GetACP());
  std::wstring expected;
  DWORD error = 0;
  ASSERT_TRUE(toWide("MODS\xE9", &expected, &error));
  wchar_t e = 0;
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xE9", 1, &e, 1), 1);
  EXPECT_EQ(expected, std::wstring(L"MODS") + e);
  // Names found in the folder come back in the same code page, and one it
  // cannot spell exactly is no name of it.
  std::string text;
  EXPECT_TRUE(fromWide(expected, &text));
  EXPECT_EQ(text, "MODS\xE9");
  if (GetACP() == 1252) {
    EXPECT_FALSE(fromWide(L"\u65E5", &text));
  }
}

// Bytes that are no UTF-8 are no name: never one with U+FFFD in their
// place, which a file of that name would answer to.
TEST_F(TextEncodingTest, BytesThatAreNoUtf8AreNoText) {
  setTextCodePage(CP_UTF8);
  for (const char* bytes :
       {"\xFF", "MODS\xE9", "\xC3", "\xC3(", "\xE2\x82", "\x80MODS"}) {
    std::wstring result = L"before";
    DWORD error = 0;
    EXPECT_FALSE(toWide(bytes, &result, &error)) << bytes;
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION)) << bytes;
    EXPECT_EQ(result, L"") << bytes;
  }
  // The same letters shown are given with the replacement character.
  EXPECT_EQ(toWideForDisplay("MODS\xE9", 5), L"MODS\uFFFD");
}

TEST_F(TextEncodingTest, AMissingFileIsUtf8) {
  EXPECT_EQ(useTextEncodingOf("no such folder\\Ambershore.ini").encoding,
            TextEncoding::kUtf8);
}

// A name of the folder in a code page that lacks some of its letters: each
// such letter is one '?', a pair of surrogates too, and never a look-alike.
TEST(StandInsWin32Test, EachLetterTheCodePageLacksIsOneQuestionMark) {
  setTextCodePage(1252);
  EXPECT_EQ(fromWideWithStandIns(L"caf\u00E9"), "caf\xE9");
  EXPECT_EQ(fromWideWithStandIns(L"a\U0001F600b\u65E5.dmo"), "a?b?.dmo");
  EXPECT_EQ(fromWideWithStandIns(L"\u0100\u0107"), "??");
  EXPECT_EQ(fromWideWithStandIns(std::wstring(L"\xD800x", 2)), "?x");
  setTextCodePage(CP_UTF8);
  EXPECT_EQ(fromWideWithStandIns(L"a\U0001F600b"),
            "a\xF0\x9F\x98\x80"
            "b");
}

TEST(SameNameIgnoringCaseWin32Test, AnAnsiCatalogueNameMatchesTheTypedName) {
  setTextCodePage(CP_ACP);
  if (GetACP() == 1252) {
    EXPECT_TRUE(sameNameIgnoringCase("Caf\xE9 Nuit", "CAF\xC3\x89 NUIT"));
    EXPECT_FALSE(sameNameIgnoringCase("Caf\xE9 Nuit", "CAFE NUIT"));
  }
  setTextCodePage(CP_UTF8);
  EXPECT_TRUE(sameNameIgnoringCase("Caf\xC3\xA9 Nuit", "CAF\xC3\x89 NUIT"));
}

}  // namespace
