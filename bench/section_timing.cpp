// Times one readSection call of the section "Settings", as the launcher
// makes it, in a fresh process:
//   section_timing PATH [all]
// "all" reads with allowDuplicates, which leaves out the duplicate rule, so
// that its share shows. Prints the seconds of the call and the number of
// pairs it returned; the list is released outside the timing.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "config/readers.h"

int main(int argc, char** argv) {
  bool all = argc == 3 && std::strcmp(argv[2], "all") == 0;
  if (argc < 2 || argc > 3 || (argc == 3 && !all)) {
    std::fprintf(stderr, "usage: %s PATH [all]\n", argv[0]);
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  OwnedList<KeyValue> pairs = readSection(
      argv[1], "Settings", all ? AllowDuplicates::kYes : AllowDuplicates::kNo);
  auto end = std::chrono::steady_clock::now();
  std::printf("%.6f %ld\n", std::chrono::duration<double>(end - start).count(),
              static_cast<long>(pairs->count()));
  return 0;
}
