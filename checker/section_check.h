// The file's sections: headers that the launcher does not read, and the
// catalogue's section, missing or empty.
#ifndef AMBERSHORE_CHECKER_SECTION_CHECK_H_
#define AMBERSHORE_CHECKER_SECTION_CHECK_H_

#include "checker/catalogue_check.h"
#include "checker/catalogue_reading.h"

// Each header that begins no section the launcher reads: an empty name, a
// second [Settings] or [Modifications], a misspelt or unknown name.
Findings checkHeaders(const CatalogueReading& reading);

// A missing [Modifications] section, or one without a modification.
Findings checkCatalogueSection(const CatalogueReading& reading);

#endif  // AMBERSHORE_CHECKER_SECTION_CHECK_H_
