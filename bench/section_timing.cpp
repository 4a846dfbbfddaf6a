// Times readSection in-process: section_timing RUNS PATH [SECTION]
// Prints the median seconds of RUNS calls (after one unmeasured call that
// warms the file cache) and the number of pairs the call returned.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "config/section_reader.h"

int main(int argc, char** argv) {
  int runs = argc >= 3 ? std::atoi(argv[1]) : 0;
  if (runs < 1 || argc > 4) {
    std::fprintf(stderr, "usage: %s RUNS PATH [SECTION]\n", argv[0]);
    return 2;
  }
  const char* path = argv[2];
  const char* section = argc == 4 ? argv[3] : "Settings";
  long pairs = readSection(path, section, false)->count();
  std::vector<double> seconds;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    // The list is released inside the timing, as the launcher releases it
    // when it ends.
    readSection(path, section, false).reset();
    auto end = std::chrono::steady_clock::now();
    seconds.push_back(std::chrono::duration<double>(end - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("%.6f %ld\n", seconds[seconds.size() / 2], pairs);
  return 0;
}
