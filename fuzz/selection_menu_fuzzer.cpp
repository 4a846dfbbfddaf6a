// The menu dialogue on arbitrary console input, with catalogues of none,
// two and eleven modifications (eleven, so that two-digit answers choose).
// The dialogue must end, since it returns at the end of the input; libFuzzer's
// timeout reports one that does not.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "launcher/selection_menu.h"

namespace {

struct Catalogue {
  OwnedList<Modification> list = makeOwnedList<Modification>(1);
  std::string menu;  // the menu and the prompt, as written before each read
};

Catalogue makeCatalogue(int32_t count) {
  Catalogue catalogue;
  for (int32_t i = 0; i < count; ++i) {
    // Names with blanks, bytes above 127 and one empty name, written as held.
    std::string name = i == 1 ? std::string() : "Mod \xE9 " + std::to_string(i);
    catalogue.list->append(
        Modification::make(name.c_str(), "t", "", "g").release());
    catalogue.menu += std::to_string(i + 1) + ") " + name + "\n";
  }
  catalogue.menu += std::to_string(count + 1) + ") Next\nChoice: ";
  return catalogue;
}

const std::vector<Catalogue>& catalogues() {
  static const std::vector<Catalogue> all = [] {
    std::vector<Catalogue> made;
    for (int32_t count : {0, 2, 11}) made.push_back(makeCatalogue(count));
    return made;
  }();
  return all;
}

// The answer of one line: a line of digits gives its value (-1 beyond 32
// bits), an empty line 0, any other line -1.
int64_t answerOf(const std::string& line) {
  int64_t value = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) return -1;
  }
  return value;
}

struct Outcome {
  int32_t chosen = -1;       // index, or -1 when the input ended first
  std::size_t consumed = 0;  // bytes of input read
  std::string output;
};

Outcome expectedOutcome(const std::string& input, const Catalogue& catalogue) {
  Outcome outcome;
  const int32_t count = catalogue.list->count();
  std::size_t start = 0;
  for (;;) {
    outcome.output += catalogue.menu;
    if (start == input.size()) {
      outcome.output += "\n";
      outcome.consumed = input.size();
      return outcome;
    }
    std::size_t lineFeed = input.find('\n', start);
    std::size_t end = lineFeed == std::string::npos ? input.size() : lineFeed;
    int64_t answer = answerOf(input.substr(start, end - start));
    start = lineFeed == std::string::npos ? input.size() : lineFeed + 1;
    if (answer >= 1 && answer <= count) {
      outcome.chosen = static_cast<int32_t>(answer - 1);
      outcome.consumed = start;
      return outcome;
    }
    outcome.output += "\nERROR: Invalid selection.\n\n";
  }
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (const Catalogue& catalogue : catalogues()) {
    // fmemopen reads the bytes as they are, NUL included. It wants a
    // writable buffer, and a real one even for no bytes at all.
    std::string buffer = input + '\0';
    std::unique_ptr<std::FILE, FileCloser> in(
        fmemopen(&buffer[0], input.size(), "r"));
    FUZZ_CHECK(in != nullptr, "fmemopen failed");
    std::ostringstream out;
    const Modification* chosen =
        selectModification(*catalogue.list, in.get(), out);

    Outcome want = expectedOutcome(input, catalogue);
    if (want.chosen < 0) {
      FUZZ_CHECK(chosen == nullptr, "a choice is made at the end of input");
    } else {
      FUZZ_CHECK(chosen == catalogue.list->at(want.chosen),
                 "the choice is not the answered catalogue item");
    }
    FUZZ_CHECK(out.str() == want.output, "the dialogue's output differs");
    long position = std::ftell(in.get());
    FUZZ_CHECK(
        position >= 0 && static_cast<std::size_t>(position) == want.consumed,
        "the dialogue read past its answer line");
  }
  return 0;
}
