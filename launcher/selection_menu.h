// The dialogue with the player: the numbered menu and the choice.
#ifndef AMBERSHORE_LAUNCHER_SELECTION_MENU_H_
#define AMBERSHORE_LAUNCHER_SELECTION_MENU_H_

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>

#include "foundation/pointer_list.h"
#include "platform/console.h"

// What readChoice gives for a line that is no plain decimal number, or
// whose value does not fit in 32 bits.
constexpr int32_t kInvalidAnswer = -1;

// What readChoice gives when the input ends before the first character of
// an answer line.
constexpr int32_t kEndOfInput = -2;

// True exactly for the bytes '0' to '9'.
bool isDigitChar(char c);

// Reads and drops characters up to and including the next line end, or up
// to the end of the input; reads nothing when |last| is already '\n'.
void discardRestOfLine(char last, std::FILE* in = stdin);

// Reads one answer line and gives its decimal value for a line of digits, 0
// for an empty line, kInvalidAnswer for any other line or a value beyond 32
// bits, and kEndOfInput when the input has ended. An unfinished last line
// counts as a whole line.
int32_t readChoice(std::FILE* in = stdin);

// Asked at each pass of the menu for the window that shows it; none (or no
// query at all) where the output is no terminal.
using ConsoleSizeQuery = std::function<std::optional<ConsoleSize>()>;

// Writes the menu and asks until an answer names a modification, which it
// gives, borrowed from |catalogue|; null when the input ends first. Where
// |consoleSize| gives a window in which the whole menu, its prompt and an error
// message above it would not fit, the menu is shown a page at a time: as many
// entries as fit, numbered as in the whole catalogue, then the line Next and
// the prompt. The answer Next shows the next page, the first after the last;
// every number of the catalogue is an answer on every page, and a wrong answer
// shows the same page again. Elsewhere Next is a wrong answer like any other.
const Modification* selectModification(
    const ModificationList& catalogue, std::FILE* in = stdin,
    std::ostream& out = std::cout,
    const ConsoleSizeQuery& consoleSize = nullptr);

#endif  // AMBERSHORE_LAUNCHER_SELECTION_MENU_H_
