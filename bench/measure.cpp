// Runs a program several times and reports the medians of its wall time,
// its peak resident memory and its number of write calls:
//   measure RUNS DIR null|tty PROGRAM [ARG...]
// The program runs in DIR with its standard input at its end (/dev/null)
// and its standard output on /dev/null or on a terminal (a pseudo-terminal
// whose output is drained and dropped). One unmeasured run first warms the
// file cache. Prints "SECONDS MAXRSS_KIB WRITES" on one line; WRITES is -1
// where the kernel does not count them.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

struct Sample {
  double seconds;
  long maxrssKib;
  long writes;
};

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The write calls of a child that has ended but is not yet reaped.
long writeCalls(pid_t child) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%ld/io", static_cast<long>(child));
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) return -1;
  long writes = -1;
  char line[128];
  while (std::fgets(line, sizeof line, file) != nullptr)
    if (std::sscanf(line, "syscw: %ld", &writes) == 1) break;
  std::fclose(file);
  return writes;
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "measure: %s: %s\n", what, std::strerror(errno));
  std::exit(1);
}

Sample runOnce(const char* dir, bool tty, char** command) {
  int terminal = -1;
  int out = -1;
  if (tty) {
    terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0)
      fail("pseudo-terminal");
    // Opened before the fork, so that the terminal never looks closed to
    // the draining loop before the child holds it.
    out = open(ptsname(terminal), O_WRONLY | O_NOCTTY);
  } else {
    out = open("/dev/null", O_WRONLY);
  }
  int in = open("/dev/null", O_RDONLY);
  if (in < 0 || out < 0) fail("open");
  double start = now();
  pid_t child = fork();
  if (child < 0) fail("fork");
  if (child == 0) {
    if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || chdir(dir) != 0) _exit(126);
    close(in);
    close(out);
    if (terminal >= 0) close(terminal);
    execvp(command[0], command);
    _exit(127);
  }
  close(in);
  close(out);
  if (tty) {
    // The child blocks once the terminal's buffer is full, so its output
    // is drained until the child has closed the terminal.
    char drained[65536];
    while (read(terminal, drained, sizeof drained) > 0) {
    }
  }
  siginfo_t info;
  if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) != 0)
    fail("waitid");
  double seconds = now() - start;
  long writes = writeCalls(child);
  int status = 0;
  rusage usage;
  if (wait4(child, &status, 0, &usage) != child) fail("wait4");
  if (terminal >= 0) close(terminal);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "measure: %s ended with status %d\n", command[0],
                 WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::exit(1);
  }
  return {seconds, usage.ru_maxrss, writes};
}

template <typename T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc >= 5 ? std::atoi(argv[1]) : 0;
  bool tty = argc >= 5 && std::strcmp(argv[3], "tty") == 0;
  if (runs < 1 || (!tty && std::strcmp(argv[3], "null") != 0)) {
    std::fprintf(stderr, "usage: %s RUNS DIR null|tty PROGRAM [ARG...]\n",
                 argv[0]);
    return 2;
  }
  const char* dir = argv[2];
  char** command = argv + 4;
  runOnce(dir, tty, command);
  std::vector<double> seconds;
  std::vector<long> memory;
  std::vector<long> writes;
  for (int i = 0; i < runs; ++i) {
    Sample sample = runOnce(dir, tty, command);
    seconds.push_back(sample.seconds);
    memory.push_back(sample.maxrssKib);
    writes.push_back(sample.writes);
  }
  std::printf("%.6f %ld %ld\n", median(seconds), median(memory),
              median(writes));
  return 0;
}
