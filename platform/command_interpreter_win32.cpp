#include "platform/command_interpreter.h"

#include <cstdlib>

int runCommand(const char* commandLine) {
  // system(nullptr) only asks whether an interpreter exists; a null line is
  // a line with nothing to do.
  if (commandLine == nullptr) return 0;
  return std::system(commandLine);
}
