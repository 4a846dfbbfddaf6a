// How both readers walk a file to the section they want and through it, so
// that the rules of where a section begins and ends are written once.
#ifndef AMBERSHORE_CONFIG_SECTION_SCAN_H_
#define AMBERSHORE_CONFIG_SECTION_SCAN_H_

#include <cstdint>

#include "config/line_grammar.h"
#include "config/line_reader.h"
#include "config/read_observer.h"
#include "foundation/text_utils.h"

// Where a scan stopped.
struct ScanEnd {
  int32_t lastLine;    // the last line read, counted from 1; 0 for none
  bool endedByHeader;  // that line was the header that ended the section
  ReadStatus read;     // whether the file was opened and read without error
};

// Reads the file at |path| line by line and tells |report| of each line
// read. Comment lines are skipped. Before the section only its header
// matters: the first header named |sectionName| (under sameKey) begins the
// section, and |report| learns of it; with |wholeFile| the section is the
// whole file from its first line. In the section each pair goes to
// takePair(key, value, number) and each other line to
// takeOther(line, number), except that a header ends the scan (unless
// |wholeFile|, where a header is just another line). The reader reports
// the section's end itself, since the catalogue has a block to complete
// first. A template, so that a reader's steps are inlined; the search for
// the header has a loop of its own, so that a line of the section costs no
// test of whether the section has begun. Without an observer a reader thus
// does no more per line than one written out by hand.
template <typename TakePair, typename TakeOther>
ScanEnd scanSection(const char* path, const char* sectionName, bool wholeFile,
                    const ReadReport& report, TakePair&& takePair,
                    TakeOther&& takeOther) {
  LineReader reader(path);
  char input[kLineBufferSize];
  int32_t number = 0;
  // Reads the next line that is no comment, and tells |report| of every
  // line read on the way.
  auto readUncommented = [&]() {
    while (reader.readLine(input)) {
      report.line(++number, input, reader.lastLineCut());
      if (!isCommentLine(input)) return true;
    }
    return false;
  };
  if (!wholeFile) {
    // Before the section only its header matters; a pair made here would
    // be released unused.
    bool found = false;
    while (!found && readUncommented())
      found = isHeaderOfSection(input, sectionName);
    if (!found) return {number, false, reader.status()};
    report.sectionBegun(number);
  }
  while (readUncommented()) {
    TextRange key;
    TextRange value;
    if (cutKeyValue(input, &key, &value)) {
      takePair(key, value, number);
      continue;
    }
    // Any further header ends the section, the wanted name again included.
    if (!wholeFile && isSectionHeader(input))
      return {number, true, reader.status()};
    takeOther(static_cast<const char*>(input), number);
  }
  return {number, false, reader.status()};
}

#endif  // AMBERSHORE_CONFIG_SECTION_SCAN_H_
