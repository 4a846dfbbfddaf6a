#include "config/line_grammar.h"

#include <cstddef>
#include <cstring>

namespace {

// A range [begin, end) of a line. The classifications look at trimmed
// ranges and copy only what they hand out, which gives the same texts as
// trimming copies of the line would.
struct Range {
  const char* begin;
  const char* end;

  std::size_t size() const { return static_cast<std::size_t>(end - begin); }
};

Range trimmed(Range range) {
  while (range.begin < range.end && isBlank(*range.begin)) ++range.begin;
  while (range.end > range.begin && isBlank(range.end[-1])) --range.end;
  return range;
}

// The trimmed range of |line|, or an empty range when the line is null or
// shorter than |minimumLength|.
Range trimmedLine(const char* line, std::size_t minimumLength) {
  if (line == nullptr) return {nullptr, nullptr};
  std::size_t length = std::strlen(line);
  if (length < minimumLength) return {line, line};
  return trimmed({line, line + length});
}

}  // namespace

bool isCommentLine(const char* line) {
  Range text = trimmedLine(line, 2);
  return text.size() >= 2 && text.begin[0] == '/' && text.begin[1] == '/';
}

OwnedText parseSectionHeader(const char* line) {
  Range text = trimmedLine(line, 3);
  if (text.size() < 2 || text.begin[0] != '[' || text.end[-1] != ']')
    return nullptr;
  Range name = trimmed({text.begin + 1, text.end - 1});
  return copyText(name.begin, name.size());
}

std::unique_ptr<KeyValue> parseKeyValue(const char* line) {
  Range text = trimmedLine(line, 3);
  if (text.size() == 0) return nullptr;
  const char* colon =
      static_cast<const char*>(std::memchr(text.begin, ':', text.size()));
  if (colon == nullptr) return nullptr;
  Range key = trimmed({text.begin, colon});
  Range value = trimmed({colon + 1, text.end});
  return std::make_unique<KeyValue>(key.begin, key.size(), value.begin,
                                    value.size());
}
