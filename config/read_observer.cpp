#include "config/read_observer.h"

LineEvent describeLine(int32_t number, const char* text, bool cut) {
  const TextRange none = {nullptr, nullptr};
  LineEvent event = {number, text, cut, LineKind::kIgnored, none, none, none};
  if (isCommentLine(text)) {
    event.kind = LineKind::kComment;
    return event;
  }
  // A line can be a pair and a header at once; it is taken as a pair.
  const bool header = cutSectionHeader(text, &event.name);
  if (cutKeyValue(text, &event.key, &event.value))
    event.kind = LineKind::kPair;
  else if (header)
    event.kind = LineKind::kHeader;
  else if (text[0] == '\0')
    event.kind = LineKind::kEmpty;
  return event;
}
