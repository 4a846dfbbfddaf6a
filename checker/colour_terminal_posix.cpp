/*
 * Judges standard output by whether it is a terminal, then by what the environment says of it.
 */
#include "checker/colour_terminal.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

bool standardOutputShowsColour() {
  if (isatty(STDOUT_FILENO) != 1) return false;
  // A terminal that says it is dumb shows the sequences as text.
  const char* term = std::getenv("TERM");
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

bool standardOutputIsConsole() { return false; }

bool standardOutputCarriesUtf8() {
  if (isatty(STDOUT_FILENO) != 1) return true;
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", nullptr);
  // The environment can name a locale that is not installed; the answer is then no.
  if (locale == nullptr) return false;
  const char* codeset = nl_langinfo_l(CODESET, locale);
  const bool utf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  // Freed only after the comparison, since codeset may point into the locale.
  freelocale(locale);
  return utf8;
}
