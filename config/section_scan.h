// How both readers walk a file to the section they want and through it, so
// that the rules of where a section begins and ends, and of what a line
// is, are written once.
#ifndef AMBERSHORE_CONFIG_SECTION_SCAN_H_
#define AMBERSHORE_CONFIG_SECTION_SCAN_H_

#include <cstdint>

#include "config/line_grammar.h"
#include "config/line_reader.h"
#include "config/read_observer.h"
#include "config/read_status.h"
#include "foundation/text_utils.h"

// Where a scan stopped.
struct ScanEnd {
  int32_t lastLine;    // the last line read, counted from 1; 0 for none
  bool endedByHeader;  // that line was the header that ended the section
  ReadStatus read;     // whether the file was opened and read without error
};

// What a scan reads: the section that a header names, or the whole file.
enum class ScanScope { kSection, kWholeFile };

// Reads the file at |path| line by line and tells |observer| of each line
// and of what it is. Before the section only its header matters: the first
// header named |sectionName| (under sameKey) begins the section. With
// ScanScope::kWholeFile the section is the whole file, and a header just
// another line; otherwise any further header ends the scan. In the section
// every line but a comment goes to take(event). The reader reports the
// section's end itself, since the catalogue has a block to complete first. A
// template, so that a reader's step is inlined.
template <typename Take>
ScanEnd scanSection(const char* path, const char* sectionName, ScanScope scope,
                    const ReadObserver* observer, Take&& take) {
  LineReader reader(path);
  Line line;
  LineEvent event{};
  // Reads the next line into |event|, with no kind and no texts cut yet.
  auto next = [&]() {
    if (!reader.readLine(&line)) return false;
    ++event.number;
    event.text = line.text.begin;
    event.cut = line.cut;
    event.key = event.value = event.name = {nullptr, nullptr};
    return true;
  };
  if (scope == ScanScope::kSection) {
    // A null name is that of no section.
    const TextRange wanted = rangeOf(sectionName);
    bool found = false;
    while (!found && next()) {
      if (isCommentLine(line.text)) {
        event.kind = LineKind::kComment;
      } else if (cutSectionHeader(line.text, &event.name)) {
        event.kind = LineKind::kHeader;
        found = sectionName != nullptr && sameKey(event.name, wanted);
      } else {
        event.kind = LineKind::kIgnored;
      }
      notify(observer, &ReadObserver::line, event);
    }
    if (!found) return {event.number, false, reader.status()};
    notify(observer, &ReadObserver::sectionBegun, event.number);
  }
  while (next()) {
    // In a section a comment comes first, then a pair, then a header.
    if (isCommentLine(line.text))
      event.kind = LineKind::kComment;
    else if (cutKeyValue(line.text, &event.key, &event.value))
      event.kind = LineKind::kPair;
    else if (cutSectionHeader(line.text, &event.name))
      event.kind = LineKind::kHeader;
    else
      event.kind =
          line.text.size() == 0 ? LineKind::kEmpty : LineKind::kIgnored;
    notify(observer, &ReadObserver::line, event);
    if (event.kind == LineKind::kComment) continue;
    if (event.kind == LineKind::kHeader && scope == ScanScope::kSection)
      return {event.number, true, reader.status()};
    take(static_cast<const LineEvent&>(event));
  }
  return {event.number, false, reader.status()};
}

#endif  // AMBERSHORE_CONFIG_SECTION_SCAN_H_
