// One run of ambershore-check, from its arguments to its exit status.
#ifndef AMBERSHORE_CHECKER_CHECK_RUN_H_
#define AMBERSHORE_CHECKER_CHECK_RUN_H_

#include <ostream>
#include <string>
#include <vector>

// Exit statuses: no error (warnings allowed), an error, a bad command line.
constexpr int kStatusClean = 0;
constexpr int kStatusErrors = 1;
constexpr int kStatusUsage = 2;

// Checks the catalogue that |arguments| (those after the program's name)
// name, writing the findings, the command lines when asked, and the summary
// on |out|, and a refused command line on |err|.
int runCheck(const std::vector<std::string>& arguments, std::ostream& out,
             std::ostream& err);

#endif  // AMBERSHORE_CHECKER_CHECK_RUN_H_
