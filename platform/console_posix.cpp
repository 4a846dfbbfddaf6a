#include "platform/console.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

std::optional<ConsoleSize> standardOutputConsoleSize() {
  winsize window{};
  // Fails with ENOTTY for anything that is not a terminal.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0) return std::nullopt;
  // A terminal that does not know its size says 0 rows.
  if (window.ws_row == 0) return std::nullopt;
  ConsoleSize size;
  size.rows = window.ws_row;
  size.columns = window.ws_col;
  return size;
}

bool standardOutputShowsColour() {
  if (isatty(STDOUT_FILENO) != 1) return false;
  // A terminal that says it is dumb shows the sequences as text.
  const char* term = std::getenv("TERM");
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

bool standardOutputIsConsole() { return false; }

bool standardOutputCarriesUtf8() {
  if (isatty(STDOUT_FILENO) != 1) return true;
  // The environment's locale, which the program's own never takes.
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", nullptr);
  if (locale == nullptr) return false;
  const char* codeset = nl_langinfo_l(CODESET, locale);
  const bool utf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  freelocale(locale);
  return utf8;
}

ConsoleEnd consoleAtEnd(bool failed) {
  ConsoleEnd end;
  end.failed = failed;
  return end;
}
