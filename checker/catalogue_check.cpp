#include "checker/catalogue_check.h"

#include "checker/catalogue_reading.h"
#include "checker/checks.h"

CatalogueCheck checkCatalogue(const std::string& path,
                              const CheckScope& scope) {
  CatalogueCheck check;
  check.scope = scope;
  check.opened = checkFileOpens(path, check.findings);
  if (!check.opened || !checkFileEncoding(path, check.findings)) return check;

  check.utf8 = fileIsUtf8(path);
  CatalogueReading reading = readAsTheLauncher(path, check.utf8);
  // Each step takes what it needs and gives back what it found; their
  // findings go in one after another, in the order that a line's findings
  // are written.
  SettingsPairsCheck settings = checkSettingsPairs(reading);
  check.findings.append(settings.findings);
  check.modDirectory = reading.modDirectory;
  check.modDirectory.line = settings.modDirectoryLine;
  if (const LineRecord* line = lineNumbered(reading, settings.modDirectoryLine))
    check.modDirectory.column = line->valueColumn;
  BlocksCheck blocks = checkBlocks(reading);
  check.findings.append(blocks.findings);
  check.findings.append(checkLines(reading));
  check.findings.append(checkHeaders(reading));
  check.findings.append(checkCommentsAfterValues(reading));
  check.findings.append(
      checkModDirectory(reading, check.modDirectory, blocks.modifications));
  check.findings.append(
      checkPathVariables(check.modDirectory, blocks.modifications, check.utf8));
  check.findings.append(checkCatalogueSection(reading));
  IgnoreComments comments = readIgnoreComments(reading);
  check.findings.append(comments.findings);
  check.silenced = std::move(comments.silenced);
  check.modifications = std::move(blocks.modifications);
  check.unlaunchedFiles = std::move(blocks.unlaunchedFiles);
  // The modifications borrowed from it stay where they are.
  check.catalogue = std::move(reading.modifications);
  return check;
}
