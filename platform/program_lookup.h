// How the interpreter finds the program that a command line names, for
// the launch and for the checker, which must predict it.
#ifndef AMBERSHORE_PLATFORM_PROGRAM_LOOKUP_H_
#define AMBERSHORE_PLATFORM_PROGRAM_LOOKUP_H_

#include <string>

// The path of the program that the word |name| starts when a command line
// names it in the folder |folder| ("." for the current directory), or the
// empty text when there is none. The name is looked up, never taken as a
// path: first in |folder|, then in each folder of PATH (an empty entry of
// PATH standing for |folder|), and in each folder spelt exactly first and
// then, of the runnable files equal to it but for the letters A-Z, the
// first in byte order. Only a regular file that may be executed counts.
// On Windows the path is a full one by which CreateProcessW starts the
// file (its short 8.3 form where the full one is MAX_PATH or longer), and
// a file that has no such path does not count.
std::string findProgram(const std::string& folder, const std::string& name);

// The same, but only in the folders of PATH: where the interpreter finds
// a helper such as wine.
std::string findOnPath(const std::string& folder, const std::string& name);

#ifndef _WIN32
// Whether findProgram finds nothing for |name| only because the files of
// that name that it would otherwise take may not be executed: the
// program's line then says why it cannot start, not that it is missing.
bool onlyUnexecutableProgram(const std::string& folder,
                             const std::string& name);
#endif

#endif  // AMBERSHORE_PLATFORM_PROGRAM_LOOKUP_H_
