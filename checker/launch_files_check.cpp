#include "checker/launch_files_check.h"

#include <vector>

#include "checker/path_lookup.h"
#include "checker/stray_demo_files.h"

namespace {

// |what| is "archive" or "con file"; |path| is the folder text and the name
// joined as the launch joins them.
void checkFile(const std::string& gameFolder, const char* what,
               const std::string& path, int32_t line, Findings& findings) {
  if (path.find_first_of(" \t") != std::string::npos)
    findings.warning(line, "the " + std::string(what) + " path " +
                               inQuotes(path) +
                               " holds a blank: the command line passes it to "
                               "the programs as more than one word");
  const PathLookup lookup = lookUpPath(gameFolder, path);
  const std::string subject = "the " + std::string(what) + " " + inQuotes(path);
  switch (lookup.state) {
    case PathState::kFound:
      break;
    case PathState::kOtherCase:
      findings.warning(line, subject + " is there only as " +
                                 inQuotes(lookup.found) +
                                 ", in other letter case, which the programs "
                                 "on this system do not take for it");
      break;
    case PathState::kFolder:
      findings.error(line, subject + " is a folder, not a file");
      break;
    case PathState::kMissing:
      findings.error(line, subject + " does not exist");
      break;
    case PathState::kUncheckable:
      findings.note(line, subject + " cannot be checked on this system");
      break;
  }
}

}  // namespace

void checkLaunchFiles(const std::string& gameFolder, CatalogueCheck& check) {
  const std::string folder =
      check.modDirectory == nullptr ? std::string() : check.modDirectory;
  for (const CheckedModification& entry : check.modifications) {
    const Modification& mod = *entry.modification;
    checkFile(gameFolder, "archive", folder + mod.group(), entry.groupLine,
              check.findings);
    if (mod.con()[0] != '\0')
      checkFile(gameFolder, "con file", folder + mod.con(), entry.conLine,
                check.findings);
  }

  const std::vector<std::string> stray = strayDemoFiles(gameFolder);
  if (stray.empty()) return;
  std::string names;
  for (const std::string& name : stray) {
    if (!names.empty()) names += ", ";
    names += inQuotes(name);
  }
  check.findings.warning(0,
                         "every launch deletes the .dmo files in the game's "
                         "folder other than DEMO1.DMO to DEMO3.DMO: " +
                             names);
}
