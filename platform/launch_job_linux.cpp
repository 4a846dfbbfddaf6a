#include "platform/launch_job.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/signal_shield.h"

namespace {

// How long the wait stays silent, how long a polite signal has before the
// kill, and how long a killed program may take to be gone.
constexpr long kMomentMs = 1000;
constexpr long kGraceMs = 2000;
constexpr long kKilledMs = 5000;
constexpr long kPollMs = 50;

long nowMs() {
  struct timespec now;
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return 0;
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void pause(long ms) {
  struct timespec time = {ms / 1000, (ms % 1000) * 1000000};
  // A signal cuts it short, which is what the loop wants.
  nanosleep(&time, nullptr);
}

// Reaps every child that has ended. Gives whether any child is left, or
// false with |*error| when the launcher cannot wait for its children.
bool childrenLeft(int* error) {
  *error = 0;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(-1, &status, WNOHANG);
    if (ended > 0) continue;
    if (ended == 0) return true;
    if (errno == EINTR) continue;
    if (errno != ECHILD) *error = errno;
    return false;
  }
}

// The parent of the process |pid| from /proc, or 0 for one that has gone
// or has ended (a zombie is only waiting to be reaped).
pid_t liveParentOf(const char* pid) {
  const std::string path = std::string("/proc/") + pid + "/stat";
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return 0;
  char text[512];
  ssize_t got;
  do {
    got = read(fd, text, sizeof text - 1);
  } while (got < 0 && errno == EINTR);
  close(fd);
  if (got <= 0) return 0;
  text[got] = '\0';
  // "PID (NAME) STATE PPID ...": the name may hold anything, even ')'.
  const char* end = std::strrchr(text, ')');
  if (end == nullptr) return 0;
  char state = 0;
  long parent = 0;
  if (std::sscanf(end + 1, " %c %ld", &state, &parent) != 2) return 0;
  if (state == 'Z' || state == 'X') return 0;
  return static_cast<pid_t>(parent);
}

// The children that the launcher had before the launch's first program,
// which are not the launch's: a program that a wrapper script left running
// before it ran the launcher with exec, say.
std::vector<pid_t> gInherited;

bool isInherited(pid_t pid) {
  for (const pid_t inherited : gInherited)
    if (inherited == pid) return true;
  return false;
}

// Every live process below the launcher, found in /proc, but for the
// inherited children and what is below them; |*error| is why /proc could
// not be read, or 0.
std::vector<pid_t> descendants(int* error) {
  std::vector<pid_t> found;
  *error = 0;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) {
    *error = errno;
    return found;
  }
  std::multimap<pid_t, pid_t> childrenOf;
  for (;;) {
    errno = 0;
    const struct dirent* entry = readdir(proc);
    if (entry == nullptr) {
      *error = errno;
      break;
    }
    char* rest = nullptr;
    const long pid = std::strtol(entry->d_name, &rest, 10);
    if (pid <= 0 || *rest != '\0') continue;
    const pid_t parent = liveParentOf(entry->d_name);
    if (parent > 0) childrenOf.emplace(parent, static_cast<pid_t>(pid));
  }
  closedir(proc);
  std::vector<pid_t> next = {getpid()};
  while (!next.empty()) {
    const pid_t parent = next.back();
    next.pop_back();
    const auto range = childrenOf.equal_range(parent);
    for (auto i = range.first; i != range.second; ++i) {
      if (parent == getpid() && isInherited(i->second)) continue;
      found.push_back(i->second);
      next.push_back(i->second);
    }
  }
  return found;
}

// Sends |signal| to every process below the launcher that is not in
// |*signalled| yet, and adds it there; a null |signalled| means every one.
// A process that has stopped (Ctrl-Z) is woken, so that it can act on a
// polite signal. Gives 0, or why /proc could not be read.
int signalDescendants(int signal, std::set<pid_t>* signalled) {
  int error = 0;
  const std::vector<pid_t> found = descendants(&error);
  for (const pid_t pid : found) {
    if (signalled != nullptr && !signalled->insert(pid).second) continue;
    // One that has ended meanwhile is no error.
    if (kill(pid, signal) == 0 && signal != SIGKILL) kill(pid, SIGCONT);
  }
  return error;
}

std::size_t countDescendants() {
  int error = 0;
  return descendants(&error).size();
}

}  // namespace

void joinLauncherJob() {
  static bool tried = false;
  if (tried) return;
  tried = true;
  if (prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0)
    std::cerr << "ambershore: cannot adopt the programs' own programs: "
              << std::strerror(errno)
              << "; one that the game leaves running may outlive the launch\n";
  // Found before anything of the launch runs, so all that is below the
  // launcher now came with it. Should /proc not be readable, they are
  // waited for as the launch's own.
  int error = 0;
  gInherited = descendants(&error);
}

bool waitForLaunchPrograms(std::ostream& out, std::ostream& err) {
  // Only now, with no program of the launcher's own running, is a Ctrl-C
  // meant for what the game left behind.
  const InterruptWatch watch;
  enum { kWaiting, kAskedToEnd, kKilled } stage = kWaiting;
  const long start = nowMs();
  long stageStart = start;
  bool told = false;
  bool procTold = false;
  int politeSignal = 0;
  std::set<pid_t> askedToEnd;  // those that have had the polite signal
  for (;;) {
    int error = 0;
    if (!childrenLeft(&error)) {
      if (error == 0) return true;
      out.flush();
      err << "ambershore: cannot wait for the launch's programs: "
          << std::strerror(error) << "\n";
      return false;
    }
    // The inherited children may be all there is.
    if (!gInherited.empty()) {
      int procError = 0;
      if (descendants(&procError).empty() && procError == 0) return true;
    }
    const long now = nowMs();
    int signal = 0;
    if (stage == kWaiting) {
      // A termination signal that the game had is passed on at once.
      signal = requestedTermination();
      if (signal == 0 && watch.interrupted()) signal = SIGTERM;
    } else if (stage == kAskedToEnd && now - stageStart >= kGraceMs) {
      signal = SIGKILL;
    } else if (stage == kKilled && now - stageStart >= kKilledMs) {
      const std::size_t left = countDescendants();
      out.flush();
      err << "ambershore: " << left << " program" << (left == 1 ? "" : "s")
          << " of the launch did not end\n";
      return false;
    }
    if (signal != 0) {
      politeSignal = signal;
      const int procError =
          signalDescendants(signal, signal == SIGKILL ? nullptr : &askedToEnd);
      if (procError != 0 && !procTold) {
        procTold = true;
        out.flush();
        err << "ambershore: cannot read /proc to end the programs that the "
               "game left running: "
            << std::strerror(procError) << "\n";
      }
      stage = signal == SIGKILL ? kKilled : kAskedToEnd;
      stageStart = now;
    } else if (stage != kWaiting) {
      // A process that was being started as the others were signalled (a
      // fork under way while /proc was read) gets the signal too.
      signalDescendants(stage == kKilled ? SIGKILL : politeSignal,
                        stage == kKilled ? nullptr : &askedToEnd);
    }
    if (!told && now - start >= kMomentMs) {
      told = true;
      sayWaiting(countDescendants(), stage == kWaiting, out);
    }
    pause(kPollMs);
  }
}
