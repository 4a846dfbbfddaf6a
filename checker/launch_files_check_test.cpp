#include "checker/checks.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include "platform/text_encoding_win32.h"
#endif

namespace {

TEST(CRuntimeWords, SplitAsAWindowsProgramSplitsItsCommandLine) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"MODS\\NIGHT.ARC", {"MODS\\NIGHT.ARC"}},
      {"MY MODS\\NIGHT.ARC", {"MY", "MODS\\NIGHT.ARC"}},
      {"\"MY MODS\"\\NIGHT.ARC", {"MY MODS\\NIGHT.ARC"}},
      {"\"MY MODS\\\"NIGHT.ARC", {"MY MODS\"NIGHT.ARC"}},
      {"\"MY MODS\\\\\"NIGHT.ARC", {"MY MODS\\NIGHT.ARC"}},
      {"a\\\\\\\"b", {"a\\\"b"}},
      {"\"a\"\"b\"", {"a\"b"}},
      {"\"\"", {""}},
      {" \t a  b ", {"a", "b"}},
      {"", {}},
      {"\"open to the end", {"open to the end"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cRuntimeWords(c.text), c.words) << c.text;
}

TEST(CRuntimeWords, TellWhetherAQuoteIsLeftOpen) {
  struct Case {
    const char* text;
    bool open;
  } cases[] = {
      {"\"MY MODS\"\\A.ARC", false},
      {"\"MY MODS\\\"A.ARC", true},
      {"\"A\"\"B", true},
      {"A\\\"B", false},
      {"", false},
  };
  for (const Case& c : cases) {
    bool open = !c.open;
    cRuntimeWords(c.text, &open);
    EXPECT_EQ(open, c.open) << c.text;
  }
}

#ifdef _WIN32
// A Shift-JIS catalogue on a machine whose ANSI code page is 932: the
// second byte of a letter may be 0x5C, a backslash in ASCII, which the
// program's C runtime takes as the letter's. Wine gives code page 932 in a
// Japanese locale (tests/windows/run_code_page_932.sh); elsewhere this is
// skipped.
TEST(CRuntimeWords, ReadLettersOfADoubleByteCodePageWhole) {
  if (GetACP() != 932) GTEST_SKIP() << "the ANSI code page is " << GetACP();
  setTextCodePage(CP_ACP);
  struct Case {
    const char* text;
    std::vector<std::string> words;
    bool open;
  } const cases[] = {
      // "表" is 95 5C: its quote opens a run that takes the blank.
      {"\x95\x5C\" X", {"\x95\x5C X"}, true},
      // "ポ表" between quotes, the second closing them.
      {"\"\x83\x7C\x95\x5C\"", {"\x83\x7C\x95\x5C"}, false},
      {"\"\x95\x5C\"\\X.ARC", {"\x95\x5C\\X.ARC"}, false},
      // A backslash of its own before a quote keeps its meaning.
      {"\x95\x5C\\\" X", {"\x95\x5C\"", "X"}, false},
      {"\x95\x5C \x95\x5C", {"\x95\x5C", "\x95\x5C"}, false},
      // A lead byte at the end stands alone.
      {"A\x95", {"A\x95"}, false},
      // Half-width katakana are one byte each.
      {"\xB1\\\"", {"\xB1\""}, false},
  };
  for (const Case& c : cases) {
    bool open = !c.open;
    EXPECT_EQ(cRuntimeWords(c.text, &open), c.words) << c.text;
    EXPECT_EQ(open, c.open) << c.text;
  }
  setTextCodePage(CP_UTF8);
  // In UTF-8 the same bytes are no text, and read byte by byte.
  bool open = true;
  EXPECT_EQ(cRuntimeWords("\x95\x5C\" X", &open),
            (std::vector<std::string>{"\x95\"", "X"}));
  EXPECT_FALSE(open);
}
#endif

}  // namespace
