// The three line classifications on one arbitrary line, in the form that
// the readers run: the line with its length. The input's bytes up to its
// first NUL are the line, of any length: the classifications must hold for
// every text, not only for the 255 characters of a line the readers hand
// on. The forms that take a NUL-terminated line must say the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "config/line_grammar.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FUZZ_CHECK(!isCommentLine(static_cast<const char*>(nullptr)),
             "a null line is a comment");
  FUZZ_CHECK(parseSectionHeader(nullptr) == nullptr, "a null line is a header");
  FUZZ_CHECK(parseKeyValue(nullptr) == nullptr, "a null line is a pair");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string line = bytes.substr(0, bytes.find('\0'));
  // A buffer of exactly the line, with no NUL behind it, so that a read
  // past its length is an AddressSanitizer report.
  std::unique_ptr<char[]> text(new char[line.size() + 1]);
  std::memcpy(text.get(), line.data(), line.size());
  const TextRange range = {text.get(), text.get() + line.size()};

  FUZZ_CHECK(isCommentLine(range) == fuzz::refIsComment(line),
             "isCommentLine disagrees with the rule");

  TextRange name;
  const bool header = cutSectionHeader(range, &name);
  std::optional<std::string> wantedName = fuzz::refSectionName(line);
  FUZZ_CHECK(header == wantedName.has_value(),
             "cutSectionHeader accepts or rejects the wrong lines");
  if (header) {
    FUZZ_CHECK(name.begin >= range.begin && name.end <= range.end,
               "a section name lies outside its line");
    FUZZ_CHECK(std::string(name.begin, name.end) == *wantedName,
               "a section name differs");
  }

  TextRange key;
  TextRange value;
  const bool pair = cutKeyValue(range, &key, &value);
  std::optional<fuzz::Pair> wantedPair = fuzz::refPair(line);
  FUZZ_CHECK(pair == wantedPair.has_value(),
             "cutKeyValue accepts or rejects the wrong lines");
  if (pair) {
    FUZZ_CHECK(key.begin >= range.begin && key.end <= value.begin &&
                   value.end <= range.end,
               "a key or a value lies outside its line");
    FUZZ_CHECK(std::string(key.begin, key.end) == wantedPair->first,
               "a key differs");
    FUZZ_CHECK(std::string(value.begin, value.end) == wantedPair->second,
               "a value differs");
  }
  FUZZ_CHECK(std::string(text.get(), line.size()) == line,
             "a classification changed the line");

  // The NUL-terminated forms, on the same line with its NUL.
  text[line.size()] = '\0';
  FUZZ_CHECK(isCommentLine(text.get()) == fuzz::refIsComment(line),
             "isCommentLine of a NUL-terminated line disagrees");
  OwnedText copiedName = parseSectionHeader(text.get());
  FUZZ_CHECK((copiedName != nullptr) == header &&
                 (!header || copiedName.get() == *wantedName),
             "parseSectionHeader disagrees with cutSectionHeader");
  std::unique_ptr<KeyValue> copiedPair = parseKeyValue(text.get());
  FUZZ_CHECK((copiedPair != nullptr) == pair &&
                 (!pair || (copiedPair->key() == wantedPair->first &&
                            copiedPair->value() == wantedPair->second)),
             "parseKeyValue disagrees with cutKeyValue");
  return 0;
}
