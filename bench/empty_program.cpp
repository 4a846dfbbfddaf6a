// The yardstick of the launcher's start: a C++ program that does nothing
// but write its prompt through iostream and end, built as the launcher is.
#include <iostream>

int main() {
  std::cout << "\nChoice: " << std::flush;
  return 0;
}
