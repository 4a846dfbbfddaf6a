/*
 * Runs the checker in-process through runCheck and compares its exit status and the text on both
 * streams. The run helper gives each call its own string streams and can pretend that the output
 * is a terminal. NO_COLOR belongs to the whole process, so the colour test sets it for each row
 * and removes it at the end. The last test works on a real folder and follows its awkward name
 * through the text and the JSON forms.
 */
#include "checker/check_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The UTF-8 and console flags keep runCheck's defaults, so the output here counts as carrying
// UTF-8 and as no Windows console.
Outcome run(const std::vector<std::string>& arguments, bool terminal = false) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = runCheck(arguments, out, err, terminal);
  return {status, out.str(), err.str()};
}

// Sets NO_COLOR to |value|, or removes it for null.
void setNoColour(const char* value) {
#ifdef _WIN32
  // On Windows an empty value removes the variable, so null and "" come to the same there. The
  // table's row with "" expects colour, which holds in both cases.
  _putenv_s("NO_COLOR", value == nullptr ? "" : value);
#else
  if (value == nullptr)
    unsetenv("NO_COLOR");
  else
    setenv("NO_COLOR", value, 1);
#endif
}

TEST(RunCheck, ABadCommandLineGivesStatus2AndTheUsageOnStandardError) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--bogus"},
        std::vector<std::string>{"--commands", "--commands"},
        std::vector<std::string>{"--version", "-x"}}) {
    Outcome r = run(arguments);
    EXPECT_EQ(r.status, kStatusUsage);
    EXPECT_EQ(r.out, "");
    // The leading line feed demands that the usage starts a line of its own, after the line that
    // gives the reason.
    EXPECT_NE(r.err.find("\nusage: ambershore-check [OPTIONS] [FILE...]"),
              std::string::npos)
        << r.err;
  }
}

TEST(RunCheck, VersionComesFromTheProject) {
  Outcome r = run({"--version"});
  EXPECT_EQ(r.status, kStatusClean);
  EXPECT_EQ(r.out,
            std::string("ambershore-check ") + AMBERSHORE_VERSION + "\n");
  EXPECT_EQ(r.err, "");
}

TEST(RunCheck, AFileThatCannotBeOpenedIsAnErrorAndTheSummarySaysSo) {
  Outcome r = run({"no such folder/x.ini"});
  EXPECT_EQ(r.status, kStatusErrors);
  // rfind with position 0 can match only at the start, so this is a "begins with" test. The
  // system's own reason follows the prefix and is left out, since its wording differs between
  // platforms.
  EXPECT_EQ(
      r.out.rfind("no such folder/x.ini: error: cannot open the file: ", 0), 0u)
      << r.out;
  EXPECT_NE(r.out.find("\n0 modifications, 1 error, 0 warnings\n"),
            std::string::npos)
      << r.out;
}

TEST(RunCheck, ColoursTheSeverityWordOnATerminalUnlessNoColorIsSet) {
  const std::string coloured =
      "no such folder/x.ini: \033[01;31m\033[Kerror\033[m\033[K: cannot "
      "open the file: ";
  const std::string plain =
      "no such folder/x.ini: error: cannot open the file: ";
  struct Case {
    std::vector<std::string> arguments;
    bool terminal;
    const char* noColour;  // null: not set
    bool colour;
  } cases[] = {
      {{}, true, nullptr, true},
      {{}, false, nullptr, false},
      {{}, true, "1", false},
      // Set but empty counts as not set.
      {{}, true, "", true},
      {{"--color=auto"}, true, nullptr, true},
      {{"--color=never"}, true, nullptr, false},
      // An explicit request wins over the environment, as with compilers.
      {{"--color=always"}, false, "1", true},
  };
  for (const Case& c : cases) {
    setNoColour(c.noColour);
    std::vector<std::string> arguments = c.arguments;
    // The file goes last, so arguments[0] in the trace below is the row's option, or the file
    // itself where the row has none.
    arguments.push_back("no such folder/x.ini");
    const Outcome r = run(arguments, c.terminal);
    SCOPED_TRACE(arguments[0] + (c.terminal ? " terminal" : " pipe"));
    EXPECT_EQ(r.out.rfind(c.colour ? coloured : plain, 0), 0u) << r.out;
    // The summary line is never coloured.
    EXPECT_NE(r.out.find("\n0 modifications, 1 error, 0 warnings\n"),
              std::string::npos);
  }
  // Leaves the variable unset, so that later tests in this process do not inherit the last row's
  // "1".
  setNoColour(nullptr);
}

#ifndef _WIN32
// A file's name goes through the escaping of the values: a line feed in a
// folder's name leaves each finding on one line, and JSON gives the name's
// bytes beside the name as shown. (Windows names hold no line feed.)
TEST(RunCheck, EscapesAFilesNameAsItEscapesValues) {
  namespace fs = std::filesystem;
  // Two awkward bytes: a line feed, and a lone E9, which is not valid UTF-8 and so must be escaped
  // even though the output carries UTF-8.
  const fs::path folder =
      fs::temp_directory_path() / "ambershore-check-line\nfeed-lat\xE9";
  // Clears what an interrupted earlier run may have left under this fixed name.
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "Ambershore.ini") << "[Modifications]\n"
                                              "Name: Night Shift\n"
                                              "Type: Map pack\n"
                                              "Author: Someone\n"
                                              "Group: NIGHT.ARC\n";
  const std::string file = (folder / "Ambershore.ini").string();
  const std::string prefix = folder.parent_path().string();
  const std::string shown =
      prefix + "/ambershore-check-line\\x0Afeed-lat\\xE9/Ambershore.ini";
  // With --no-folder the archive NIGHT.ARC, which is never created, adds no finding of its own.
  Outcome r = run({"--no-folder", file});
  EXPECT_EQ(r.status, kStatusClean);
  // The finding with a line comes before the one without. The note is printed but has no place in
  // the summary's counts.
  EXPECT_EQ(r.out, shown +
                       ":4:1: warning: unknown key 'Author'; it is ignored "
                       "[unknown-key]\n" +
                       shown +
                       ": note: no [Settings] section, so no 'Mod Directory': "
                       "the launcher looks for the modifications' files in "
                       "the game's folder [no-mod-directory]\n"
                       "1 modification, 0 errors, 1 warning\n");
  EXPECT_EQ(r.err, "");

  std::string bytes;
  for (char c : file)
    bytes += (bytes.empty() ? "" : ", ") +
             std::to_string(static_cast<unsigned char>(c));
  // The backslash of the shown name is escaped once more for JSON, so \x0A in the text form is
  // \\x0A here.
  const std::string json = "\"file\": \"" + prefix +
                           "/ambershore-check-line\\\\x0Afeed-lat\\\\xE9/"
                           "Ambershore.ini\", \"file_bytes\": [" +
                           bytes + "]";
  r = run({"--no-folder", "--format=json", file});
  EXPECT_EQ(
      r.out,
      "[\n  {\"type\": \"finding\", " + json +
          ", \"line\": 4, \"column\": 1, \"severity\": \"warning\", \"rule\": "
          "\"unknown-key\", \"message\": \"unknown key 'Author'; "
          "it is ignored\"},\n  {\"type\": \"finding\", " +
          json +
          ", \"line\": null, \"column\": null, \"severity\": \"note\", "
          "\"rule\": "
          "\"no-mod-directory\", \"message\": \"no [Settings] "
          "section, so no 'Mod Directory': the launcher looks for "
          "the modifications' files in the game's folder\"},\n  "
          "{\"type\": \"summary\", " +
          json +
          ", \"modifications\": 1, \"errors\": 0, \"warnings\": "
          "1, \"notes\": 1}\n]\n");
  // With JSON the summary line moves to the error stream, so that the output stays one document.
  EXPECT_EQ(r.err, "1 modification, 0 errors, 1 warning\n");
  fs::remove_all(folder);
}
#endif

}  // namespace
