// How the interpreter starts a program and waits for it: the one part of a
// command line that each system does in its own way, one file per system.
#ifndef AMBERSHORE_PLATFORM_PROGRAM_RUNNER_H_
#define AMBERSHORE_PLATFORM_PROGRAM_RUNNER_H_

#include <string>
#include <vector>

#include "platform/command_interpreter.h"

// Runs the program that |words| name (the program's name, then its
// arguments) and waits for it to end. |text| is the same command
// as written in the line, from the program's name to the line's end, for a
// system whose programs take their line whole and split it themselves
// (Windows: CreateProcessW, and the program's C runtime). Gives kDone with
// the program's status, or kNotStarted with the line that says why. Writes
// nothing of its own.
CommandResult runProgram(const std::vector<std::string>& words,
                         const char* text);

// The result of a program that |program| names and that did not start.
inline CommandResult notStarted(const std::string& program,
                                const std::string& why) {
  CommandResult result;
  result.kind = CommandResult::kNotStarted;
  result.problem = program + ": " + why;
  return result;
}

#endif  // AMBERSHORE_PLATFORM_PROGRAM_RUNNER_H_
