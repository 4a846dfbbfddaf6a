// The [Settings] section and its one key, Mod Directory.
#ifndef AMBERSHORE_CHECKER_SETTINGS_CHECK_H_
#define AMBERSHORE_CHECKER_SETTINGS_CHECK_H_

#include "checker/catalogue_check.h"
#include "checker/catalogue_reading.h"

// The pairs of [Settings]: Mod Directory given again, block keys out of
// their place, unknown keys. Keeps Mod Directory's line in |check|.
void checkSettingsPairs(const CatalogueReading& reading, CatalogueCheck& check);

// Where the launcher looks for the modifications' files: no [Settings], no
// Mod Directory, or one that lacks its separator at the end.
void checkModDirectory(const CatalogueReading& reading, CatalogueCheck& check);

#endif  // AMBERSHORE_CHECKER_SETTINGS_CHECK_H_
