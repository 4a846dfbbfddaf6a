// readSection on arbitrary file bytes, for the whole file and for named
// sections, with and without duplicate keys.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "config/read_observer.h"
#include "config/readers.h"
#include "foundation/text_utils.h"
#include "fuzz/fuzz_support.h"

namespace {

// One file serves the whole run: the static is made on the first call, which LLVMFuzzerInitialize
// makes before the first input, and each input is then written to it before it is read.
const fuzz::ScratchFile& scratch() {
  static const fuzz::ScratchFile file;
  return file;
}

// Copies the pairs into strings of their own, checking each on the way. Most callers pass a list
// whose owner is a temporary, gone at the end of the full expression, so results compared later
// must not point into it.
std::vector<fuzz::Pair> pairsOf(const KeyValueList& list) {
  std::vector<fuzz::Pair> pairs;
  for (int32_t i = 0; i < list.count(); ++i) {
    const KeyValue* pair = list.at(i);
    FUZZ_CHECK(pair != nullptr, "the list holds a null pair");
    FUZZ_CHECK(pair->key() != nullptr && pair->value() != nullptr,
               "a pair has a null text");
    FUZZ_CHECK(fuzz::isTrimmed(pair->key()), "a key is not trimmed");
    FUZZ_CHECK(fuzz::isTrimmed(pair->value()), "a value is not trimmed");
    FUZZ_CHECK(
        std::strlen(pair->key()) + std::strlen(pair->value()) < fuzz::kMaxLine,
        "a pair is longer than a line");
    FUZZ_CHECK(std::strchr(pair->key(), ':') == nullptr, "a key holds a colon");
    FUZZ_CHECK(std::strchr(pair->key(), '\n') == nullptr &&
                   std::strchr(pair->value(), '\n') == nullptr,
               "a pair holds a line break");
    pairs.emplace_back(pair->key(), pair->value());
  }
  return pairs;
}

// The first pair of each key, in order.
std::vector<fuzz::Pair> firstOfEachKey(const std::vector<fuzz::Pair>& pairs) {
  std::vector<fuzz::Pair> kept;
  for (const fuzz::Pair& pair : pairs) {
    bool seen = false;
    // Keys that differ in letter case alone count as one: of (Size, 1), (size, 2) and (Mode, 3)
    // the first and the last are kept.
    for (const fuzz::Pair& k : kept)
      if (compareNoCase(k.first.c_str(), pair.first.c_str()) == 0) seen = true;
    if (!seen) kept.push_back(pair);
  }
  return kept;
}

bool isContiguousPart(const std::vector<fuzz::Pair>& part,
                      const std::vector<fuzz::Pair>& whole) {
  if (part.empty()) return true;
  // The sum is compared, not a difference of the sizes, which would wrap round when the part is
  // longer than the whole. With a part of 2 in a whole of 5, start runs from 0 to 3.
  for (std::size_t start = 0; start + part.size() <= whole.size(); ++start) {
    bool match = true;
    for (std::size_t i = 0; i < part.size() && match; ++i)
      match = whole[start + i] == part[i];
    if (match) return true;
  }
  return false;
}

// For each line of the file: whether it is longer than a line may be, once
// the CR of a CR LF is left out.
std::vector<bool> refCutFlags(const std::string& bytes) {
  std::vector<bool> cut;
  std::size_t start = 0;
  for (;;) {
    std::size_t lineFeed = bytes.find('\n', start);
    bool ended = lineFeed != std::string::npos;
    std::size_t length = (ended ? lineFeed : bytes.size()) - start;
    // A CR that ends the file with no LF after it stays in the length. The length is tested first
    // because a file that begins with LF has no byte before it to look at.
    if (ended && length > 0 && bytes[lineFeed - 1] == '\r') --length;
    cut.push_back(length > fuzz::kMaxLine);
    // The last line counts even when it is empty, so an empty file has one flag and a file of "a"
    // and LF has two. The flags must match fuzz::fileLines line for line, since the observer below
    // uses one index for both.
    if (!ended) return cut;
    start = lineFeed + 1;
  }
}

// A line as the observer is told of it, beside the rules' model of it.
void checkLineEvent(const LineEvent& event, const std::string& line, bool cut) {
  FUZZ_CHECK(event.text == line, "the observer is told another line");
  FUZZ_CHECK(event.cut == cut, "the observer is told a wrong cut");
  auto text = [](TextRange range) {
    return std::string(range.begin, range.end);
  };
  std::optional<fuzz::Pair> pair = fuzz::refPair(line);
  std::optional<std::string> name = fuzz::refSectionName(line);
  // The comment rule goes first: a comment line that also looks like a pair or a header is held to
  // its kind alone.
  if (fuzz::refIsComment(line)) {
    FUZZ_CHECK(event.kind == LineKind::kComment, "a comment is not one");
    return;
  }
  // A line that is a pair and a header is a pair, and has no name.
  FUZZ_CHECK((event.name.begin != nullptr) == (name.has_value() && !pair),
             "a header's name is missing or made up");
  if (name && !pair)
    FUZZ_CHECK(text(event.name) == *name, "a wrong header name");
  if (pair) {
    FUZZ_CHECK(event.kind == LineKind::kPair, "a pair is not one");
    FUZZ_CHECK(
        text(event.key) == pair->first && text(event.value) == pair->second,
        "a pair's key or value differs from the rule");
  } else if (name) {
    FUZZ_CHECK(event.kind == LineKind::kHeader, "a header is not one");
  } else {
    FUZZ_CHECK(
        event.kind == (line.empty() ? LineKind::kEmpty : LineKind::kIgnored),
        "an empty or ignored line is told as something else");
  }
}

}  // namespace

// libFuzzer calls this once before the first input, so what depends on no input is checked here. A
// read that fails still owes its caller a list, an empty one: count() is called on each result
// without a test for null.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FUZZ_CHECK(
      readSection(nullptr, "Settings", AllowDuplicates::kNo)->count() == 0,
      "a null path gives pairs");
  FUZZ_CHECK(readSection("", nullptr, AllowDuplicates::kYes)->count() == 0,
             "an empty path gives pairs");
  FUZZ_CHECK(readSection("/nonexistent/ambershore/Ambershore.ini", nullptr,
                         AllowDuplicates::kYes)
                     ->count() == 0,
             "a missing file gives pairs");
  FUZZ_CHECK(findValue("Mod Directory", nullptr) == nullptr,
             "findValue finds a key in no list");
  scratch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  scratch().write(data, size);
  const char* path = scratch().path();

  std::vector<fuzz::Pair> wholeAll =
      pairsOf(*readSection(path, nullptr, AllowDuplicates::kYes));

  // Reading the whole file, the observer is told of every line as the
  // rules classify it, and nothing changes in what the reader gives.
  const std::vector<std::string> lines = fuzz::fileLines(bytes);
  const std::vector<bool> cut = refCutFlags(bytes);
  // Both the count of lines told and the index of the next one expected. Line numbers start at 1,
  // so the event that finds told at 0 must carry the number 1.
  std::size_t told = 0;
  ReadObserver observer;
  observer.line = [&](const LineEvent& event) {
    // Must come before lines[told] and cut[told] are looked at, which one event too many would
    // index past their ends.
    FUZZ_CHECK(told < lines.size(), "the observer is told too many lines");
    FUZZ_CHECK(event.number == static_cast<int32_t>(told + 1),
               "a line is told with a wrong number");
    checkLineEvent(event, lines[told], cut[told]);
    ++told;
  };
  bool sectionEvent = false;
  observer.sectionBegun = [&](int32_t) { sectionEvent = true; };
  observer.sectionEnded = [&](int32_t) { sectionEvent = true; };
  FUZZ_CHECK(pairsOf(*readSection(path, nullptr, AllowDuplicates::kYes,
                                  &observer)) == wholeAll,
             "an observer changes the whole file's pairs");
  FUZZ_CHECK(told == lines.size(), "the observer is not told every line");
  FUZZ_CHECK(!sectionEvent, "reading the whole file reports a section");
  FUZZ_CHECK(pairsOf(*readSection(path, "", AllowDuplicates::kYes)) == wholeAll,
             "an empty section name reads otherwise than a null one");
  FUZZ_CHECK(wholeAll == fuzz::refReadSection(bytes, nullptr, true),
             "the whole file's pairs differ from the rule");

  // The cast gives the braced list one element type, const char*; a bare nullptr has a type of its
  // own and the loop would not compile.
  for (const char* name :
       {static_cast<const char*>(nullptr), "Settings", "Modifications"}) {
    std::vector<fuzz::Pair> all =
        pairsOf(*readSection(path, name, AllowDuplicates::kYes));
    std::vector<fuzz::Pair> first =
        pairsOf(*readSection(path, name, AllowDuplicates::kNo));
    for (std::size_t i = 0; i < first.size(); ++i)
      for (std::size_t j = i + 1; j < first.size(); ++j)
        FUZZ_CHECK(
            compareNoCase(first[i].first.c_str(), first[j].first.c_str()) != 0,
            "a key is taken twice without duplicates");
    FUZZ_CHECK(first == firstOfEachKey(all),
               "without duplicates the first pair of each key is not kept");
    FUZZ_CHECK(isContiguousPart(all, wholeAll),
               "a section's pairs are not one run of the file's pairs");
    FUZZ_CHECK(all == fuzz::refReadSection(bytes, name, true),
               "a section's pairs differ from the rule");
    FUZZ_CHECK(first == fuzz::refReadSection(bytes, name, false),
               "a section's first pairs differ from the rule");
    // An observer of the lines and of the section changes nothing; what it
    // is told of the section fits the lines it was told.
    int32_t lastLine = 0;
    // 0 stands for not yet told, which no line number can be, as the numbers start at 1.
    int32_t begun = 0;
    int32_t ended = 0;
    ReadObserver watcher;
    watcher.line = [&](const LineEvent& event) { lastLine = event.number; };
    watcher.sectionBegun = [&](int32_t line) {
      // A section begins at most once, at the line told last, so the line event has to come before
      // the section's. The end below comes at most once too, and at a later line: begun at 3, it
      // may end at 4 but not at 3.
      FUZZ_CHECK(begun == 0 && line == lastLine, "a wrong section beginning");
      begun = line;
    };
    watcher.sectionEnded = [&](int32_t line) {
      FUZZ_CHECK(begun > 0 && ended == 0 && line == lastLine && line > begun,
                 "a wrong section end");
      ended = line;
    };
    FUZZ_CHECK(pairsOf(*readSection(path, name, AllowDuplicates::kNo,
                                    &watcher)) == first,
               "an observer changes a section's pairs");
  }

  // findValue on the section's list: the first pair of a key wins, an empty
  // key is never found, and a found value lives in the list.
  OwnedList<KeyValue> settings =
      readSection(path, "Settings", AllowDuplicates::kYes);
  // The list is kept here, not copied with pairsOf, because the last check of the loop below
  // compares pointers into it.
  FUZZ_CHECK(findValue("", settings.get()) == nullptr,
             "findValue finds the empty key");
  FUZZ_CHECK(findValue(nullptr, settings.get()) == nullptr,
             "findValue finds the null key");
  for (int32_t i = 0; i < settings->count(); ++i) {
    const KeyValue* pair = settings->at(i);
    const char* found = findValue(pair->key(), settings.get());
    if (pair->key()[0] == '\0') {
      FUZZ_CHECK(found == nullptr, "findValue finds the empty key");
      continue;
    }
    // The search needs no bound: it stops at index i at the latest, where the key meets itself.
    // With the keys A and a, the pair at 1 gives first = 0.
    int32_t first = 0;
    while (compareNoCase(settings->at(first)->key(), pair->key()) != 0) ++first;
    // Compares addresses, not texts, so an equal text held by another pair does not pass.
    FUZZ_CHECK(found == settings->at(first)->value(),
               "findValue does not give the first pair's own value");
  }
  return 0;
}
