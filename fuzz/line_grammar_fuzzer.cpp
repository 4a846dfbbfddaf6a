// The three line classifications on one arbitrary line. The input's bytes
// up to its first NUL are the line, of any length: the classifications must
// hold for every text, not only for the 255 characters a reader stores.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "config/line_grammar.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FUZZ_CHECK(!isCommentLine(nullptr), "a null line is a comment");
  FUZZ_CHECK(parseSectionHeader(nullptr) == nullptr, "a null line is a header");
  FUZZ_CHECK(parseKeyValue(nullptr) == nullptr, "a null line is a pair");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string line = bytes.substr(0, bytes.find('\0'));
  // A buffer of exactly the line and its NUL, so that a read past the end
  // of the text is an AddressSanitizer report.
  std::unique_ptr<char[]> text(new char[line.size() + 1]);
  std::memcpy(text.get(), line.c_str(), line.size() + 1);

  FUZZ_CHECK(isCommentLine(text.get()) == fuzz::refIsComment(line),
             "isCommentLine disagrees with the rule");

  OwnedText name = parseSectionHeader(text.get());
  std::optional<std::string> wantedName = fuzz::refSectionName(line);
  FUZZ_CHECK((name != nullptr) == wantedName.has_value(),
             "parseSectionHeader accepts or rejects the wrong lines");
  if (name != nullptr) {
    FUZZ_CHECK(fuzz::isTrimmed(name.get()), "a section name is not trimmed");
    FUZZ_CHECK(name.get() == *wantedName, "a section name differs");
  }

  std::unique_ptr<KeyValue> pair = parseKeyValue(text.get());
  std::optional<fuzz::Pair> wantedPair = fuzz::refPair(line);
  FUZZ_CHECK((pair != nullptr) == wantedPair.has_value(),
             "parseKeyValue accepts or rejects the wrong lines");
  if (pair != nullptr) {
    FUZZ_CHECK(pair->key() != nullptr && pair->value() != nullptr,
               "a pair has a null text");
    FUZZ_CHECK(fuzz::isTrimmed(pair->key()), "a key is not trimmed");
    FUZZ_CHECK(fuzz::isTrimmed(pair->value()), "a value is not trimmed");
    FUZZ_CHECK(std::strchr(pair->key(), ':') == nullptr, "a key holds a colon");
    FUZZ_CHECK(pair->key() == wantedPair->first, "a key differs");
    FUZZ_CHECK(pair->value() == wantedPair->second, "a value differs");
  }

  FUZZ_CHECK(line == text.get(), "a classification changed the line");
  return 0;
}
