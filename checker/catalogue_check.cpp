#include "checker/catalogue_check.h"

#include "checker/block_check.h"
#include "checker/catalogue_reading.h"
#include "checker/file_check.h"
#include "checker/ignore_comments.h"
#include "checker/line_check.h"
#include "checker/path_variable_check.h"
#include "checker/section_check.h"
#include "checker/settings_check.h"

CatalogueCheck checkCatalogue(const std::string& path,
                              const CheckScope& scope) {
  CatalogueCheck check;
  check.scope = scope;
  check.opened = checkFileOpens(path, check.findings);
  if (!check.opened || !checkFileEncoding(path, check.findings)) return check;

  const CatalogueReading reading = readAsTheLauncher(path, check);
  checkSettingsPairs(reading, check);
  checkBlocks(reading, check);
  checkLines(reading, check.findings);
  checkHeaders(reading, check.findings);
  checkCommentsAfterValues(reading, check.findings);
  checkModDirectory(reading, check);
  checkPathVariables(check);
  checkCatalogueSection(reading, check);
  check.silenced = readIgnoreComments(reading, check.findings);
  return check;
}
