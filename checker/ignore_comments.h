// Comments that silence findings, for a catalogue whose author knows
// better: "// ambershore-check: ignore RULE[,RULE...]" silences those rules
// on the next line that is not a comment, "ignore-file" in the whole file.
// To the launcher they are comments like any other.
#ifndef AMBERSHORE_CHECKER_IGNORE_COMMENTS_H_
#define AMBERSHORE_CHECKER_IGNORE_COMMENTS_H_

#include <cstdint>
#include <vector>

#include "checker/catalogue_reading.h"
#include "checker/findings.h"
#include "checker/rules.h"

// The ignore comments of the file's lines. A word or a rule's name that is
// not known there is a warning (unknown-rule) at the comment's line.
std::vector<Silenced> readIgnoreComments(const CatalogueReading& reading,
                                         Findings& findings);

// Takes out of |findings| those that |silenced| names.
void applyIgnoreComments(const std::vector<Silenced>& silenced,
                         Findings& findings);

#endif  // AMBERSHORE_CHECKER_IGNORE_COMMENTS_H_
