// The archive tool of the launch-start benchmark: writes the monotonic
// clock, in seconds, to _stamp as the first thing it does, so that the time
// from the menu's answer to the first program's start can be read.
#include <chrono>
#include <cstdio>

int main() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const long long ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  std::FILE* stamp = std::fopen("_stamp", "w");
  if (stamp == nullptr) return 1;
  std::fprintf(stamp, "%lld.%09lld\n", ns / 1000000000, ns % 1000000000);
  return std::fclose(stamp) == 0 ? 0 : 1;
}
