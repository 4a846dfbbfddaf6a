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

struct IgnoreComments {
  std::vector<Silenced> silenced;
  // A word or a rule's name that is not known there: a warning
  // (unknown-rule) at the comment's line.
  Findings findings;
};

// The ignore comments of the file's lines.
IgnoreComments readIgnoreComments(const CatalogueReading& reading);

// Takes out of |findings| those that |silenced| names.
void applyIgnoreComments(const std::vector<Silenced>& silenced,
                         Findings& findings);

#endif  // AMBERSHORE_CHECKER_IGNORE_COMMENTS_H_
