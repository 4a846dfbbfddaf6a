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
  for (const Case& c : cases)
    EXPECT_EQ(cRuntimeWords(c.text), c.words) << c.text;
}

}  // namespace
