// --launch NAME: the modification of that name, and what is said when the
// catalogue has none.
#ifndef AMBERSHORE_LAUNCHER_LAUNCH_BY_NAME_H_
#define AMBERSHORE_LAUNCHER_LAUNCH_BY_NAME_H_

#include <string>
#include <vector>

#include "config/read_observer.h"
#include "foundation/pointer_list.h"

// An observer for readModifications that gathers in |names| the name of
// each block that the catalogue rejects (the first Name of a block without
// Name, Type or Group), in file order. |names| outlives the reading.
ReadObserver rejectedNamesObserver(std::vector<std::string>* names);

// The first modification whose whole name is |name| (an argument of
// commandLineArguments), letter case aside, beyond ASCII too
// (sameNameIgnoringCase).
const Modification* findByName(const ModificationList& catalogue,
                               const std::string& name);

// The line, without its line end, for a |name| that no modification of
// |catalogue| has: that it is a rejected block where one of |rejected| has
// that name, else the nearest names of the catalogue (at most three) and
// where the others are.
std::string nameNotFoundLine(const std::string& name,
                             const ModificationList& catalogue,
                             const std::vector<std::string>& rejected);

#endif  // AMBERSHORE_LAUNCHER_LAUNCH_BY_NAME_H_
