// Prints the current directory in the form that the game stand-in logs,
// so that a case can compare the folder after a run with what it expects.
#include <iostream>

#include "standin.h"

int main() {
  std::cout << standin::listCurrentDirectory();
  return 0;
}
