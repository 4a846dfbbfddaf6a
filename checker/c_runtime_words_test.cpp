/*
 * Checks the splitter against tables of command lines, first for the words it returns, then for
 * the flag that tells of an open quote.
 */
#include "checker/c_runtime_words.h"

#include <gtest/gtest.h>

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
  // The second argument is left out, so these rows also cover a null endsQuoted.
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
    // Starts as the opposite of the expected value, so that a call which leaves the flag unset
    // fails the row.
    bool open = !c.open;
    cRuntimeWords(c.text, &open);
    EXPECT_EQ(open, c.open) << c.text;
  }
}

}  // namespace
