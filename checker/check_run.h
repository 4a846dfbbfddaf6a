// One run of ambershore-check, from its arguments to its exit status, and
// the copy of standard input that it reads (one file per system).
#ifndef AMBERSHORE_CHECKER_CHECK_RUN_H_
#define AMBERSHORE_CHECKER_CHECK_RUN_H_

#include <ostream>
#include <string>
#include <vector>

#include "foundation/game_folder.h"

// Exit statuses: no error (warnings allowed), an error (or with --strict a
// warning); a bad command line gives kStatusUsage (game_folder.h).
constexpr int kStatusClean = 0;
constexpr int kStatusErrors = 1;

// The name under which findings about standard input are written.
inline constexpr char kStandardInputName[] = "<stdin>";

// Checks the catalogues that |arguments| (those after the program's name)
// name, writing each one's findings, its command lines when asked, and its
// summary on |out|, and a refused command line on |err|. The status is the
// worst of the files'. |outputIsColourTerminal|: --color=auto colours.
// |outputCarriesUtf8|: the text form shows a UTF-8 catalogue's letters, and
// the files' names, as letters (findings.h). |outputIsConsole|: Windows,
// the text form shows an ANSI catalogue's letters too.
int runCheck(const std::vector<std::string>& arguments, std::ostream& out,
             std::ostream& err, bool outputIsColourTerminal = false,
             bool outputCarriesUtf8 = true, bool outputIsConsole = false);

// Standard input saved to a file of its own, since the checker reads a
// catalogue three times and standard input can be read only once. The
// destructor removes the file.
class StandardInputCopy {
 public:
  StandardInputCopy() = default;
  ~StandardInputCopy();

  StandardInputCopy(const StandardInputCopy&) = delete;
  StandardInputCopy& operator=(const StandardInputCopy&) = delete;

  // Reads standard input to its end, byte for byte, into a new temporary
  // file; false, with why in |*err|, when it cannot. One file per system.
  bool make(std::string* err);

  // The copy's path; empty until a file has been made, and kept when the
  // copy into it fails, so that the destructor removes it.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

#endif  // AMBERSHORE_CHECKER_CHECK_RUN_H_
