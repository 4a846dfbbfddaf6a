// Single lines, as the line grammar takes them: lines cut at 255
// characters, bytes that hide a header, pairs outside any section, lines
// that are nothing the grammar knows, and comments written after a value.
#ifndef AMBERSHORE_CHECKER_LINE_CHECK_H_
#define AMBERSHORE_CHECKER_LINE_CHECK_H_

#include <cstddef>
#include <string>

#include "checker/catalogue_reading.h"
#include "checker/findings.h"

Findings checkLines(const CatalogueReading& reading);

// A '//', '#' or ';' that begins a word after the start of each value that
// the launcher reads: the author probably meant a comment, and it is part
// of the value.
Findings checkCommentsAfterValues(const CatalogueReading& reading);

// Where in |value| a '//', or a '#' or ';' standing alone, begins a word
// after its start; npos for nowhere.
std::size_t commentMarkerIn(const std::string& value);

// |value|, as the readers cut it (no blanks at either end), up to a
// comment that its author probably meant and without the blanks before it:
// the value as meant.
std::string beforeComment(const std::string& value);

#endif  // AMBERSHORE_CHECKER_LINE_CHECK_H_
