#include "checker/check_run.h"

#include <filesystem>

#include "checker/catalogue_check.h"
#include "checker/check_options.h"
#include "checker/findings.h"
#include "checker/launch_files_check.h"
#include "launcher/launch_sequence.h"

namespace {

void writeHelp(std::ostream& out) {
  out << usageLine() << "\n\n"
      << "Checks FILE (default: " << kDefaultCatalogue
      << " in the current folder) as the\n"
         "Ambershore launcher reads it, and reports each problem as\n"
         "FILE:LINE: error|warning|note: TEXT. The archives and con files it\n"
         "names are looked for relative to the folder that holds FILE, where\n"
         "the launcher runs.\n\n"
         "  --commands  also show the two command lines that the launcher\n"
         "              would run for each modification\n"
         "  --help      show this text\n"
         "  --version   show the version\n\n"
         "Exit status: 0 without errors (warnings allowed), 1 with errors,\n"
         "2 for a bad command line.\n";
}

void writeCommands(std::ostream& out, const CatalogueCheck& check) {
  out << "Command lines of each launch:\n";
  int32_t number = 0;
  for (const CheckedModification& entry : check.modifications) {
    CommandLines lines;
    buildCommandLines(*entry.modification, check.modDirectory, &lines);
    out << ++number << ") " << entry.modification->name() << "\n"
        << "    " << lines.extraction << "\n"
        << "    " << lines.game << "\n";
  }
}

}  // namespace

int runCheck(const std::vector<std::string>& arguments, std::ostream& out,
             std::ostream& err) {
  const CheckOptions options = parseCheckOptions(arguments);
  if (!options.problem.empty()) {
    err << "ambershore-check: " << options.problem << "\n"
        << usageLine() << "\n";
    return kStatusUsage;
  }
  if (options.help) {
    writeHelp(out);
    return kStatusClean;
  }
  if (options.version) {
    out << "ambershore-check " << AMBERSHORE_VERSION << "\n";
    return kStatusClean;
  }

  CatalogueCheck check = checkCatalogue(options.file);
  if (check.opened)
    checkLaunchFiles(std::filesystem::path(options.file).parent_path().string(),
                     check);
  for (const Finding& finding : check.findings.inOrder())
    writeFinding(out, options.file, finding);
  if (options.commands && check.opened) writeCommands(out, check);
  const int32_t errors = check.findings.count(Severity::kError);
  out << summaryLine(static_cast<int32_t>(check.modifications.size()), errors,
                     check.findings.count(Severity::kWarning))
      << "\n";
  return errors > 0 ? kStatusErrors : kStatusClean;
}
