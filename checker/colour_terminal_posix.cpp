#include "checker/colour_terminal.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

bool standardOutputShowsColour() {
  if (isatty(STDOUT_FILENO) != 1) return false;
  // A terminal that says it is dumb shows the sequences as text.
  const char* term = std::getenv("TERM");
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}
