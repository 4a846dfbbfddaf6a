#include "checker/check_run.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "checker/catalogue_check.h"
#include "checker/check_options.h"
#include "checker/checks.h"
#include "checker/findings.h"
#include "checker/report_formats.h"
#include "foundation/game_folder.h"
#include "foundation/modification.h"
#include "platform/player_text.h"

namespace {

void writeHelp(std::ostream& out) {
  out << usageLine() << "\n\n"
      << "Checks each FILE (default: " << kConfigFileName
      << " in the current folder) as\n"
         "the Ambershore launcher reads it, and reports each problem as\n"
         "FILE:LINE:COLUMN: error|warning|note: TEXT [RULE], then a summary\n"
         "line. The archives and con files it names are looked for\n"
         "relative to the folder that holds FILE, where the launcher runs.\n"
         "FILE '-' is standard input, checked against the current folder\n"
         "and named <stdin>.\n\n"
         "Options:\n"
         "  --commands      also show the two command lines that the\n"
         "                  launcher would run for each modification\n"
         "  --format=FORM   text (the default), json, github (workflow\n"
         "                  commands) or sarif (SARIF 2.1.0)\n"
         "  --color=WHEN    colour the severity words: auto (on a terminal,\n"
         "                  unless NO_COLOR is set), always or never\n"
         "  --no-folder     check the file alone: no archive, con file,\n"
         "                  program or demo file is looked for\n"
         "  --system=WHICH  check the values as a launch on windows or\n"
         "                  posix takes them (default: this system)\n"
         "  --enable=RULES  tell only these rules' findings (names parted\n"
         "                  by ','; may be given again, the lists add up)\n"
         "  --disable=RULES tell none of these rules' findings (the same)\n"
         "  --severity=WORD tell only what is at least this severe: error,\n"
         "                  warning or note (the default)\n"
         "  --strict        a warning sets exit status 1, as an error does\n"
         "  --list-rules    list the rules: name, severity, what each finds\n"
         "                  (--format=json: as a JSON array)\n"
         "  -h, --help      show this text\n"
         "  -V, --version   show the version\n\n"
         "Exit status: 0 without errors (warnings allowed), 1 with errors\n"
         "in any FILE (or, with --strict, warnings), 2 for a bad command\n"
         "line. What is not told counts for nothing.\n";
}

// One rule a line: its name and severity in columns, then what it finds.
void writeRules(std::ostream& out) {
  std::size_t count = 0;
  const RuleInfo* rules = allRules(&count);
  // A first pass finds the longest name, so that the second can pad the others to it.
  std::size_t width = 0;
  for (std::size_t i = 0; i < count; ++i)
    width = std::max(width, std::strlen(rules[i].name));
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = rules[i].name;
    const std::string severity = severityWord(rules[i].severity);
    // The longest name gets two blanks after it. The severity column is nine wide: "warning" is
    // followed by two blanks, "error" by four. The subtraction is unsigned, so a severity word
    // must not be longer than nine characters.
    out << name << std::string(width + 2 - name.size(), ' ') << severity
        << std::string(9 - severity.size(), ' ') << rules[i].explanation
        << "\n";
  }
}

std::vector<LaunchCommands> commandsOf(const CatalogueCheck& check) {
  std::vector<LaunchCommands> commands;
  for (const CheckedModification& entry : check.modifications) {
    CommandLines lines;
    // text() is null when the Mod Directory key is missing, which keeps that case apart from a key
    // with an empty value.
    buildCommandLines(*entry.modification, check.modDirectory.text(), &lines);
    commands.push_back(
        {entry.modification->name(), lines.extraction, lines.game});
  }
  return commands;
}

// What the files checked so far add up to.
struct Totals {
  int32_t files = 0;
  // Counts the modifications that the launcher takes; rejected and lost blocks are not among them.
  int32_t modifications = 0;
  int32_t errors = 0;
  int32_t warnings = 0;
};

// Adds what the files that |check|'s catalogue names give, seen from
// |gameFolder|; a cause found there replaces the catalogue's own warning.
void addLaunchFiles(const std::string& gameFolder, CatalogueCheck& check) {
  // Needs a catalogue that was opened, which both callers make sure of.
  const LaunchFilesCheck files = checkLaunchFiles(gameFolder, check);
  // The missing separator has now been found to be the cause, so the earlier warning at the Mod
  // Directory's line would tell the same thing twice. Dropping comes before appending, so it
  // cannot touch the new findings.
  if (files.separatorIsCause)
    check.findings.drop(check.modDirectory.line, Rule::kMissingSeparator);
  check.findings.append(files.findings);
}

// How the output takes the texts: whether it carries UTF-8, and whether it
// is a Windows console, which shows the ANSI code page's letters too.
struct OutputLetters {
  bool utf8;
  bool console;
};

// The form of the texts of the file at |path|: letters where it is UTF-8
// and the output carries them, or where it is in the ANSI code page and
// the output is a console.
LetterForm formOf(const std::string& path, const OutputLetters& output) {
  if (output.utf8 && fileIsUtf8(path)) return LetterForm::kLetters;
  // Only a regular file is read for its encoding: a device such as CON
  // would hold the check up.
  std::error_code error;
  if (output.console && std::filesystem::is_regular_file(path, error) &&
      useTextEncodingOf(path.c_str()).encoding == TextEncoding::kAnsiCodePage)
    return LetterForm::kCodePage;
  return LetterForm::kEscaped;
}

// Checks one catalogue: its findings, after its ignore comments, and its
// command lines when asked.
FileReport checkOneFile(const std::string& file, const CheckOptions& options,
                        const OutputLetters& output) {
  CatalogueCheck check;
  FileReport report;
  report.file = file;
  if (file == kStandardInputArgument) {
    // Standard input stands for a file in the current folder.
    report.file = kStandardInputName;
    StandardInputCopy copy;
    std::string err;
    if (copy.make(&err)) {
      const LetterFormScope form(formOf(copy.path(), output));
      check = checkCatalogue(copy.path(), options.scope);
      if (check.opened) addLaunchFiles(std::string(), check);
    } else {
      check.findings.add(0, 0, Rule::kCannotOpen, err);
    }
  } else {
    const LetterFormScope form(formOf(file, output));
    check = checkCatalogue(file, options.scope);
    if (check.opened)
      addLaunchFiles(std::filesystem::path(file).parent_path().string(), check);
  }
  applyIgnoreComments(check.silenced, check.findings);
  check.findings.removeIf(
      [&options](const Finding& f) { return !options.choice.tells(f); });
  report.findings = check.findings.inOrder();
  report.modifications = static_cast<int32_t>(check.modifications.size());
  report.commandsAsked = options.commands && check.opened;
  if (report.commandsAsked) report.commands = commandsOf(check);
  return report;
}

int32_t countOf(const FileReport& report, Severity severity) {
  int32_t n = 0;
  for (const Finding& f : report.findings)
    if (f.severity == severity) ++n;
  return n;
}

// The summary line of one file; |named|: it begins with the file's name,
// so that each of several files has its own.
std::string summaryOf(const FileReport& report, bool named, LetterForm form) {
  return (named ? shownText(report.file, form) + ": " : std::string()) +
         summaryLine(report.modifications, countOf(report, Severity::kError),
                     countOf(report, Severity::kWarning));
}

// The text form: the findings, the command lines when asked, the summary.
void writeText(std::ostream& out, const FileReport& report, bool colour,
               bool named, LetterForm form) {
  const std::string file = shownText(report.file, form);
  for (const Finding& finding : report.findings)
    writeFinding(out, file, finding, colour);
  if (report.commandsAsked) {
    out << "Command lines of each launch:\n";
    int32_t number = 0;
    for (const LaunchCommands& c : report.commands)
      out << ++number << ") " << c.name << "\n"
          << "    " << c.extraction << "\n"
          << "    " << c.game << "\n";
  }
  out << summaryOf(report, named, form) << "\n";
}

// NO_COLOR, set and not empty, turns off the colour that a terminal would
// get; an explicit --color=always still gives it.
bool noColourAsked() {
  // Unset and set to nothing count alike: neither turns colour off.
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

}  // namespace

int runCheck(const std::vector<std::string>& arguments, std::ostream& out,
             std::ostream& err, bool outputIsColourTerminal,
             bool outputCarriesUtf8, bool outputIsConsole) {
  CheckOptions options;
  std::string why;
  if (!parseCheckOptions(arguments, &options, &why)) {
    err << "ambershore-check: " << why << "\n" << usageLine() << "\n";
    return kStatusUsage;
  }
  if (options.help) {
    writeHelp(out);
    return kStatusClean;
  }
  if (options.listRules) {
    if (options.format == OutputFormat::kJson)
      writeRulesJson(out);
    else
      writeRules(out);
    return kStatusClean;
  }
  if (options.version) {
    out << "ambershore-check " << AMBERSHORE_VERSION << "\n";
    return kStatusClean;
  }

  const bool colour = options.colour == ColourWhen::kAlways ||
                      (options.colour == ColourWhen::kAuto &&
                       outputIsColourTerminal && !noColourAsked());
  const bool several = options.files.size() > 1;
  const bool text = options.format == OutputFormat::kText;
  // The form of the files' names in the text and the summaries.
  const LetterForm form =
      outputCarriesUtf8 ? LetterForm::kLetters : LetterForm::kEscaped;
  // The other forms are one document on |out|; the summary lines, for
  // whoever reads the log, go to |err|.
  std::ostream& summaries = text ? out : err;
  int status = kStatusClean;
  Totals totals;
  std::vector<FileReport> reports;
  for (const std::string& file : options.files) {
    // JSON, workflow commands and SARIF are UTF-8 wherever they go.
    FileReport report = checkOneFile(
        file, options, {!text || outputCarriesUtf8, text && outputIsConsole});
    const int32_t errors = countOf(report, Severity::kError);
    if (text)
      writeText(out, report, colour, several, form);
    else
      summaries << summaryOf(report, several, form) << "\n";
    ++totals.files;
    totals.modifications += report.modifications;
    totals.errors += errors;
    totals.warnings += countOf(report, Severity::kWarning);
    if (errors > 0 ||
        (options.strict && countOf(report, Severity::kWarning) > 0))
      status = kStatusErrors;
    if (!text) reports.push_back(std::move(report));
  }
  if (several)
    summaries << "total of " << totals.files << " files: "
              << summaryLine(totals.modifications, totals.errors,
                             totals.warnings)
              << "\n";
  switch (options.format) {
    case OutputFormat::kText:
      break;
    case OutputFormat::kJson:
      writeJson(out, reports);
      break;
    case OutputFormat::kGithub:
      writeGithub(out, reports);
      break;
    case OutputFormat::kSarif:
      writeSarif(out, reports, AMBERSHORE_VERSION);
      break;
  }
  return status;
}
