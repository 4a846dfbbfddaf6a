#include "platform/console.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsoleHoldTest, OnlyAnErrorInAConsoleOfTheLaunchersOwnIsHeld) {
  struct Case {
    unsigned long processes;
    bool input, output, failed, held;
  } const cases[] = {
      // Started by a double-click: its own console, read and written.
      {1, true, true, true, true},
      {1, true, true, false, false},
      // From a prompt or a script: the interpreter shares the console.
      {2, true, true, true, false},
      {5, true, true, true, false},
      // No console, or one that cannot be asked.
      {0, true, true, true, false},
      // Its own console, but the input or the output is a pipe or a file.
      {1, false, true, true, false},
      {1, true, false, true, false},
      {1, false, false, true, false},
  };
  for (const Case& c : cases) {
    ConsoleEnd end;
    end.processesOnConsole = c.processes;
    end.inputIsConsole = c.input;
    end.outputIsConsole = c.output;
    end.failed = c.failed;
    EXPECT_EQ(holdsConsoleOpen(end), c.held)
        << c.processes << " processes, input " << c.input << ", output "
        << c.output << ", failed " << c.failed;
  }
}

}  // namespace
