// What the readers do with each line, for a program that explains a file to
// its author. The launcher passes no observer, and the readers then do just
// what they would do without one.
#ifndef AMBERSHORE_CONFIG_READ_OBSERVER_H_
#define AMBERSHORE_CONFIG_READ_OBSERVER_H_

#include <cstdint>
#include <functional>

#include "foundation/modification.h"
#include "foundation/text_utils.h"

// What a reader did with a line. Before the wanted section a reader looks
// for its header alone, so there a line is a comment, a header or ignored.
// In the section, and in the whole file, a line that is both a pair and a
// header (a bracketed line with a colon) is a pair.
enum class LineKind { kComment, kHeader, kPair, kEmpty, kIgnored };

// One line read, and what the reader took it for.
struct LineEvent {
  int32_t number;    // counts from 1
  const char* text;  // the line as read: at most 255 characters and a NUL
  bool cut;          // the line was longer, and its rest was skipped
  LineKind kind;
  TextRange key;    // kPair: the trimmed key, borrowed from |text|
  TextRange value;  // kPair: the trimmed value
  TextRange name;   // kHeader: the section's name; {nullptr, nullptr} else
};

// A block of the catalogue, completed: turned into a modification, or
// rejected. A line number is 0 where the block has no pair of that key;
// otherwise it is the line of the first such pair, the one that counts.
struct BlockEvent {
  int32_t firstLine;  // the block's first pair
  int32_t endLine;    // what completed it: an empty line, the header that
                      // ends the section, or the last line of the file
  int32_t nameLine;
  int32_t typeLine;
  int32_t conLine;
  int32_t groupLine;
  const Modification* modification;  // borrowed from the result; null when
                                     // the block was rejected
};

// Each member may be left empty. Every line that a reader reads is reported,
// in every state of the reader, before the events that it causes: a pair's
// line comes before the block it begins, an empty line before the block it
// completes. The header that ends the catalogue's section completes the
// pending block first, and then ends the section. Lines after the point
// where a reader stops are not read and not reported. Reading the whole
// file (no section name) reports no section events.
struct ReadObserver {
  std::function<void(const LineEvent&)> line;
  // The header of the wanted section (the first one only).
  std::function<void(int32_t line)> sectionBegun;
  // The header that ended the wanted section.
  std::function<void(int32_t line)> sectionEnded;
  // The first pair of a catalogue block.
  std::function<void(int32_t line)> blockBegun;
  std::function<void(const BlockEvent&)> blockCompleted;
};

// Calls |observer|'s |member| with |args|, where there is one.
template <typename Member, typename... Args>
void notify(const ReadObserver* observer, Member ReadObserver::*member,
            const Args&... args) {
  // Without an observer this is one test, so that the readers keep their
  // speed.
  if (observer != nullptr && observer->*member) (observer->*member)(args...);
}

#endif  // AMBERSHORE_CONFIG_READ_OBSERVER_H_
