// ambershore-check: says where an Ambershore.ini is wrong, and why.
#include <iostream>
#include <string>
#include <vector>

#include "checker/check_run.h"
#include "platform/console.h"
#include "platform/player_text.h"

int main(int argc, char** argv) {
  useConsoleText();
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  const int status =
      runCheck(arguments, std::cout, std::cerr, standardOutputShowsColour(),
               standardOutputCarriesUtf8(), standardOutputIsConsole());
  // Buffered text may fail only when written out, on a full disk say; flushing before the stream
  // is tested makes a report cut short end with kStatusErrors, whatever runCheck returned.
  std::cout.flush();
  return std::cout ? status : kStatusErrors;
}
