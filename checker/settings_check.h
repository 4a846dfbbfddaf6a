// The [Settings] section and its one key, Mod Directory.
#ifndef AMBERSHORE_CHECKER_SETTINGS_CHECK_H_
#define AMBERSHORE_CHECKER_SETTINGS_CHECK_H_

#include "checker/catalogue_check.h"
#include "checker/catalogue_reading.h"

struct SettingsPairsCheck {
  Findings findings;
  int32_t modDirectoryLine = 0;  // the pair that the launcher takes; 0: none
};

// The pairs of [Settings]: Mod Directory given again, block keys out of
// their place, unknown keys.
SettingsPairsCheck checkSettingsPairs(const CatalogueReading& reading);

// Where the launcher looks for the modifications' files: no [Settings], no
// Mod Directory, or one that lacks its separator at the end, shown with the
// first of |modifications|.
Findings checkModDirectory(
    const CatalogueReading& reading, const ModDirectorySetting& modDirectory,
    const std::vector<CheckedModification>& modifications);

#endif  // AMBERSHORE_CHECKER_SETTINGS_CHECK_H_
