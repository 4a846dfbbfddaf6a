#include "platform/launch_processes.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/retry_interrupted.h"
#include "platform/command_words.h"
#include "platform/program_lookup.h"
#include "platform/signal_shield.h"

extern char** environ;

namespace {

// The result of a program that |program| names and that did not start.
CommandResult notStarted(const std::string& program, const std::string& why) {
  return CommandResult{CommandResult::kNotStarted, 0, program + ": " + why};
}

std::string cannotStart(int error) {
  return std::string("cannot start: ") + std::strerror(error);
}

// Tells the launcher, through |report|, why the program could not be
// started, and ends the child.
[[noreturn]] void failStart(int report, int error) {
  // Nothing is left to do when the report cannot be written: the
  // launcher then finds the program started and ended with status 127.
  retryInterrupted([&] { return write(report, &error, sizeof error); });
  _exit(127);
}

// The child's part of startProgram, between fork and exec; only calls that
// are safe there.
[[noreturn]] void becomeProgram(const char* path, char* const argv[],
                                const sigset_t& mask, pid_t launcher,
                                int report) {
  int signalError = 0;
  if (!resetSignalsForProgram(&signalError)) failStart(report, signalError);
  // The program ends with its launcher: a launcher killed half-way must not
  // leave it writing in the folder after the next launch has given the
  // game's files back.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) failStart(report, errno);
  // Had the launcher died before that, the signal would never come.
  if (getppid() != launcher) _exit(127);
  if (sigprocmask(SIG_SETMASK, &mask, nullptr) != 0) failStart(report, errno);
  execve(path, argv, environ);
  failStart(report, errno);
}

// Waits until the program |pid| has ended; from then on no signal is
// passed on to it. Gives true and its wait status; false with why in
// |*why|.
bool waitForProgram(pid_t pid, int* status, std::string* why) {
  // The first wait leaves the ended program unreaped, so that its id cannot
  // go to another process while a signal may still be passed on to it.
  siginfo_t info;
  int error = 0;
  if (retryInterrupted([&] {
        return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
      }) != 0)
    error = errno;
  sigset_t previous;
  std::string unheld;
  const bool held = holdTermination(&previous, &unheld);
  passTerminationTo(0);
  if (held) releaseTermination(previous);
  const pid_t waited =
      retryInterrupted([&] { return waitpid(pid, status, 0); });
  if (waited < 0 && error == 0) error = errno;
  if (error == 0) return true;
  *why = std::string("cannot wait for the program: ") + std::strerror(error);
  return false;
}

// Starts the program at |path| with the shield's rules (signal_shield.h)
// and, should the launcher die before the program ends, the program killed
// with it. Gives true and the program's id; false with why in |*why|, and
// in |*startError| the error number that the program's own start gave
// (its exec's, say), or 0 when it never got that far.
bool startProgram(const char* path, char* const argv[], pid_t* pid,
                  int* startError, std::string* why) {
  *startError = 0;
  // With the termination signals held until the program's id is known, one
  // that comes meanwhile is passed on as soon as they are let through.
  sigset_t previous;
  std::string unheld;
  if (!holdTermination(&previous, &unheld)) {
    *why = "cannot start: " + unheld;
    return false;
  }
  if (requestedTermination() != 0) {
    releaseTermination(previous);
    *why = "not started: the launcher is asked to end";
    return false;
  }
  // The child writes its exec error here; a successful exec closes it.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    const int error = errno;
    releaseTermination(previous);
    *why = cannotStart(error);
    return false;
  }
  const pid_t launcher = getpid();
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    becomeProgram(path, argv, previous, launcher, report[1]);
  }
  const int forkError = child < 0 ? errno : 0;
  close(report[1]);
  if (child > 0) {
    runForkHook();
    passTerminationTo(child);
  }
  releaseTermination(previous);
  if (child < 0) {
    close(report[0]);
    *why = cannotStart(forkError);
    return false;
  }

  int childError = 0;
  const ssize_t got = retryInterrupted(
      [&] { return read(report[0], &childError, sizeof childError); });
  close(report[0]);
  if (got != static_cast<ssize_t>(sizeof childError)) {
    *pid = child;
    return true;
  }
  // The program never ran: its child is gone already, or about to be.
  int status = 0;
  std::string unused;
  waitForProgram(child, &status, &unused);
  *startError = childError;
  *why = cannotStart(childError);
  return false;
}

// Whether the file at |path| begins with "MZ", as a Windows program does.
// Opened without blocking, should a FIFO have taken the program's place.
bool isWindowsProgram(const std::string& path) {
  const int fd = retryInterrupted([&] {
    return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  });
  if (fd < 0) return false;
  char head[2] = {0, 0};
  const ssize_t got =
      retryInterrupted([&] { return read(fd, head, sizeof head); });
  close(fd);
  return got == 2 && head[0] == 'M' && head[1] == 'Z';
}

// Starts a program that the kernel refused with ENOEXEC: a Windows program
// through wine, anything else with /bin/sh, as execvp() does for a script
// without a "#!" line. Gives what startProgram gives; false with |*why|
// when there is no wine.
bool startUnrunnable(const std::string& path, const std::vector<char*>& argv,
                     pid_t* pid, std::string* why) {
  std::string runner;
  std::vector<char*> line;
  if (isWindowsProgram(path)) {
    runner = findOnPath(".", "wine");
    if (runner.empty()) {
      *why = "a Windows program, and wine is not on PATH";
      return false;
    }
    line.push_back(const_cast<char*>("wine"));
  } else {
    runner = "/bin/sh";
    line.push_back(const_cast<char*>("/bin/sh"));
  }
  line.push_back(const_cast<char*>(path.c_str()));
  line.insert(line.end(), argv.begin() + 1, argv.end());
  int startError = 0;
  return startProgram(runner.c_str(), line.data(), pid, &startError, why);
}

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
  pid_t ended = 0;
  do {
    ended = retryInterrupted([] { return waitpid(-1, nullptr, WNOHANG); });
  } while (ended > 0);
  if (ended == 0) return true;
  if (errno != ECHILD) *error = errno;
  return false;
}

// What /proc/PID/stat says of a process.
struct ProcessStat {
  char state = 0;
  pid_t parent = 0;
  pid_t group = 0;
  pid_t session = 0;
};

// The state, parent, process group and session of the process |pid|, from
// /proc; false when it cannot be read (it has gone, or /proc hides it).
bool readStat(const char* pid, ProcessStat* stat) {
  const std::string path = std::string("/proc/") + pid + "/stat";
  const int fd = retryInterrupted(
      [&] { return open(path.c_str(), O_RDONLY | O_CLOEXEC); });
  if (fd < 0) return false;
  char text[512];
  ssize_t got =
      retryInterrupted([&] { return read(fd, text, sizeof text - 1); });
  close(fd);
  if (got <= 0) return false;
  text[got] = '\0';
  // "PID (NAME) STATE PPID PGRP SESSION ...": the name may hold anything,
  // even ')'.
  const char* end = std::strrchr(text, ')');
  if (end == nullptr) return false;
  long parent = 0;
  long group = 0;
  long session = 0;
  if (std::sscanf(end + 1, " %c %ld %ld %ld", &stat->state, &parent, &group,
                  &session) != 4)
    return false;
  stat->parent = static_cast<pid_t>(parent);
  stat->group = static_cast<pid_t>(group);
  stat->session = static_cast<pid_t>(session);
  return true;
}

// The processes whose parent is this process, as its threads' "children"
// files list them, which /proc shows a process even where it hides those
// children themselves (hidepid); false where the system has no such file.
bool ownChildren(std::set<pid_t>* children) {
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return false;
  bool read = false;
  while (const struct dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    const std::string path =
        std::string("/proc/self/task/") + entry->d_name + "/children";
    FILE* file = std::fopen(path.c_str(), "re");
    if (file == nullptr) continue;
    read = true;
    long pid = 0;
    while (std::fscanf(file, "%ld", &pid) == 1)
      if (pid > 0) children->insert(static_cast<pid_t>(pid));
    std::fclose(file);
  }
  closedir(tasks);
  return read;
}

// Whether the process |pid|, whose state is Z, has a thread still running:
// a process whose main thread ended (pthread_exit) shows Z while its other
// threads run on.
bool hasLiveThread(const char* pid) {
  const std::string path = std::string("/proc/") + pid + "/task";
  DIR* tasks = opendir(path.c_str());
  if (tasks == nullptr) return false;
  int count = 0;
  while (const struct dirent* entry = readdir(tasks))
    if (entry->d_name[0] != '.') ++count;
  closedir(tasks);
  return count > 1;
}

// Whether a SIGKILL may go to the process group of a process of the launch
// whose /proc/PID/stat says |stat|: only where that process is in a session
// that a program of the launch made (setsid), never in the launcher's own
// |session|, which may hold processes that are not the launch's. The
// system gives a session's id as 0 where it has no leader to name: the
// session of a machine's or a container's first process that made none of
// its own, which holds what that process starts, or one whose leader is
// outside this PID namespace. Such a session is never taken for one that
// the launch made, and one that it made is still told from it.
bool groupOfItsOwn(const ProcessStat& stat, pid_t session) {
  return session >= 0 && stat.session > 0 && stat.session != session &&
         stat.group > 1;
}

// What /proc shows of the processes below this one.
struct LaunchTree {
  std::vector<pid_t> live;  // every live one, found from its parent
  // Whether a child of this process shows there at all, live or ended:
  // while the system says that one is left, none showing means that /proc
  // hides them (hidepid, a set-ID program) or is another PID namespace's.
  bool childSeen = false;
  // Whether a child that this process's own "children" files list does not
  // show itself: it can be ended, but what it started cannot be seen.
  bool childHidden = false;
  // The process groups of the sessions that a program of the launch made
  // (setsid): those hold the launch's programs alone, and a signal to a
  // group reaches a process that forks and ends faster than /proc is read.
  std::set<pid_t> groups;
  int error = 0;  // why /proc could not be read, or 0
};

LaunchTree launchTree() {
  LaunchTree tree;
  const pid_t self = getpid();
  // The ids in a /proc of another PID namespace are other processes'.
  char link[32] = {};
  const ssize_t linked = readlink("/proc/self", link, sizeof link - 1);
  if (linked <= 0) {
    tree.error = linked < 0 ? errno : EIO;
    return tree;
  }
  if (std::strtol(link, nullptr, 10) != self) return tree;
  std::set<pid_t> children;
  const bool listed = ownChildren(&children);
  DIR* proc = opendir("/proc");
  if (proc == nullptr) {
    tree.error = errno;
    return tree;
  }
  const pid_t ownSession = getsid(0);
  std::multimap<pid_t, pid_t> childrenOf;
  std::map<pid_t, ProcessStat> shown;
  for (;;) {
    errno = 0;
    const struct dirent* entry = readdir(proc);
    if (entry == nullptr) {
      tree.error = errno;
      break;
    }
    char* rest = nullptr;
    const long pid = std::strtol(entry->d_name, &rest, 10);
    if (pid <= 0 || *rest != '\0') continue;
    ProcessStat stat;
    if (!readStat(entry->d_name, &stat)) continue;
    if (stat.parent == self) {
      tree.childSeen = true;
      // Its group too, even when it has ended: until this process reaps
      // it, its group's id is not another's, and a process that forks its
      // successor and ends at once shows mostly as such a child.
      if (groupOfItsOwn(stat, ownSession)) tree.groups.insert(stat.group);
    }
    // A zombie is only waiting to be reaped.
    const bool ended = stat.state == 'X' ||
                       (stat.state == 'Z' && !hasLiveThread(entry->d_name));
    if (!ended) {
      childrenOf.emplace(stat.parent, static_cast<pid_t>(pid));
      shown.emplace(static_cast<pid_t>(pid), stat);
    }
  }
  closedir(proc);
  std::vector<pid_t> next = {self};
  while (!next.empty()) {
    const pid_t parent = next.back();
    next.pop_back();
    const auto range = childrenOf.equal_range(parent);
    for (auto i = range.first; i != range.second; ++i) {
      tree.live.push_back(i->second);
      next.push_back(i->second);
      if (groupOfItsOwn(shown[i->second], ownSession))
        tree.groups.insert(shown[i->second].group);
    }
  }
  // A child that the scan did not show: hidden, or started meanwhile.
  if (listed) {
    for (const pid_t child : children) {
      if (shown.count(child) != 0) continue;
      std::string name = std::to_string(child);
      ProcessStat stat;
      if (readStat(name.c_str(), &stat)) continue;  // ended, or new
      tree.childSeen = true;
      tree.childHidden = true;
      tree.live.push_back(child);
    }
  }
  return tree;
}

// Sends |signal| to every process of |tree| that is not in |*signalled|
// yet, and adds it there; a null |signalled| means every one. With
// |onlyAmong|, only those that it holds too. A process that has stopped
// (Ctrl-Z) is woken, so that it can act on a polite signal.
void signalTree(const LaunchTree& tree, int signal, std::set<pid_t>* signalled,
                const std::set<pid_t>* onlyAmong = nullptr) {
  for (const pid_t pid : tree.live) {
    if (onlyAmong != nullptr && onlyAmong->count(pid) == 0) continue;
    if (signalled != nullptr && !signalled->insert(pid).second) continue;
    // One that has ended meanwhile is no error.
    if (kill(pid, signal) == 0 && signal != SIGKILL) kill(pid, SIGCONT);
  }
  if (signal == SIGKILL)
    for (const pid_t group : tree.groups) kill(-group, SIGKILL);
}

// What the launch's process tells the launcher as its last act: how the
// launch ended. A process that ends without it was cut short.
struct LaunchOutcome {
  int signal;  // the signal to end by, or 0
  int status;
};

// Waits until |child| has ended, leaving it unreaped. A launch's process
// that stops (a SIGSTOP from one of its programs) is woken, or the launcher
// would wait for it for good.
int awaitEnd(pid_t child) {
  for (;;) {
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    if (retryInterrupted([&] {
          return waitid(P_PID, static_cast<id_t>(child), &info,
                        WEXITED | WSTOPPED | WNOWAIT);
        }) != 0)
      return errno;
    if (info.si_code != CLD_STOPPED && info.si_code != CLD_TRAPPED) return 0;
    // Taken off, so that the next wait sees what comes after.
    siginfo_t stopped;
    waitid(P_PID, static_cast<id_t>(child), &stopped, WSTOPPED | WNOHANG);
    kill(child, SIGCONT);
  }
}

}  // namespace

// A child subreaper: a program orphaned by its parent becomes this
// process's child, not init's, and is waited for.
LaunchProcesses::LaunchProcesses() {
  if (prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0)
    problems_.push_back(
        std::string("ambershore: cannot adopt the programs' own programs: ") +
        std::strerror(errno) +
        "; one that the game leaves running may outlive the launch");
}

LaunchProcesses::~LaunchProcesses() = default;

// Starts the program under a signal shield (see signal_shield.h): the
// caller ignores SIGINT and SIGQUIT meanwhile, as system() does, and the
// program starts with them at their default, unless the caller already
// ignored them (a background job, say), which it then inherits, again as
// with system().
CommandResult LaunchProcesses::runCommandLine(const char* commandLine) {
  const std::vector<std::string> words = splitWords(commandLine);
  if (words.empty()) return CommandResult();
  const std::string& word = words.front();
  const std::string path = findProgram(".", word);
  if (path.empty()) {
    // As a shell says it of a file that is there but not executable.
    if (onlyUnexecutableProgram(".", word))
      return notStarted(word, cannotStart(EACCES));
    return notStarted(word, "program not found");
  }

  std::vector<std::string> arguments = words;
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(&argument[0]);
  argv.push_back(nullptr);

  CommandResult result;
  const SignalShield shield;
  // Whatever the caller has buffered goes out before the program writes on
  // the same console.
  std::fflush(nullptr);
  pid_t pid = 0;
  int startError = 0;
  std::string why;
  bool started =
      startProgram(path.c_str(), argv.data(), &pid, &startError, &why);
  if (!started && startError == ENOEXEC)
    started = startUnrunnable(path, argv, &pid, &why);
  if (!started) return notStarted(word, why);

  int status = 0;
  if (!waitForProgram(pid, &status, &why)) {
    // It was started, but what became of it is not known: the launch cannot
    // count it as run.
    result.kind = CommandResult::kFailed;
    result.problem = word + ": " + why;
  } else if (WIFEXITED(status)) {
    result.programStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.programStatus = 128 + WTERMSIG(status);
  } else {
    result.programStatus = 1;
  }
  return result;
}

// Waits until this process has no child left, which the system says itself;
// /proc is read only to count and signal what is left, so a program that
// /proc does not show is waited for all the same (a problem says that some
// cannot be seen). The polite signal is SIGTERM, or the termination signal
// passed on; the last is SIGKILL. Only inside a signal shield can a Ctrl-C
// end the wait; a wait for programs that nothing ends lasts until they end.
bool LaunchProcesses::awaitPrograms(const WaitReport& report,
                                    std::string* err) {
  // Only now, with no program of the launcher's own running, is a Ctrl-C
  // meant for what the game left behind.
  const InterruptWatch watch;
  enum { kWaiting, kAskedToEnd, kKilled } stage = kWaiting;
  const long start = nowMs();
  long stageStart = start;
  bool told = false;
  bool procTold = false;
  bool hiddenTold = false;
  int politeSignal = 0;
  std::set<pid_t> askedToEnd;  // those that have had the polite signal
  std::set<pid_t> lastSeen;    // those that the last look showed
  // Says once that /proc cannot be read, or that it hides what the system
  // says is left.
  auto note = [&](const LaunchTree& tree, bool ending) {
    if (tree.error != 0) {
      if (ending && !procTold) {
        procTold = true;
        report.problem(
            std::string("ambershore: cannot read /proc to end the programs "
                        "that the game left running: ") +
            std::strerror(tree.error));
      }
    } else if (!tree.childSeen && !hiddenTold) {
      hiddenTold = true;
      report.problem(
          "ambershore: the programs that the game left running are hidden "
          "from the launcher in /proc; the launch waits for them all the "
          "same, but cannot end them");
    } else if (tree.childHidden && !hiddenTold) {
      // Its own children it knows, and can end; what those start, it sees
      // only once their parent has ended and they are its own.
      hiddenTold = true;
      report.problem(
          "ambershore: programs that the game left running are hidden from "
          "the launcher in /proc; the launch waits for them all the same, "
          "but cannot count what they started");
    }
  };
  auto look = [&]() {
    const LaunchTree tree = launchTree();
    note(tree, true);
    return tree;
  };
  for (;;) {
    int error = 0;
    // The system's own word: a child that can still be reaped, or that
    // has a thread running, is left.
    if (!childrenLeft(&error)) {
      if (error == 0) return true;
      *err =
          std::string("ambershore: cannot wait for the launch's programs: ") +
          std::strerror(error);
      return false;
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
      const LaunchTree tree = look();
      if (!tree.live.empty()) {
        const std::size_t left = tree.live.size();
        *err = "ambershore: " + std::to_string(left) + " program" +
               (left == 1 ? "" : "s") + " of the launch did not end";
      } else if (!tree.childSeen) {
        *err =
            "ambershore: programs of the launch that the launcher cannot see "
            "did not end";
      } else {
        *err = "ambershore: programs of the launch did not end";
      }
      return false;
    }
    if (signal != 0) {
      politeSignal = signal;
      signalTree(look(), signal, signal == SIGKILL ? nullptr : &askedToEnd);
      stage = signal == SIGKILL ? kKilled : kAskedToEnd;
      stageStart = now;
    } else if (stage == kKilled) {
      // A process that was being started as the others were killed (a fork
      // under way while /proc was read, or one whose parent has just ended,
      // which shows only now) is killed too.
      signalTree(look(), SIGKILL, nullptr);
    } else if (stage == kAskedToEnd) {
      // So one is asked too; but only once the last look showed it as
      // well: a process forked a moment ago may still run its parent's
      // handlers (a shell's trap, which its child resets only after the
      // fork), and a polite signal that came then would be lost.
      const LaunchTree tree = look();
      signalTree(tree, politeSignal, &askedToEnd, &lastSeen);
      lastSeen.clear();
      lastSeen.insert(tree.live.begin(), tree.live.end());
    }
    if (!told && now - start >= kMomentMs) {
      told = true;
      const LaunchTree tree = launchTree();
      report.waiting(tree.childSeen ? tree.live.size() : 0, stage == kWaiting);
      note(tree, false);
    }
    pause(kPollMs);
  }
}

// The launch's process is a child of the launcher that starts with no child
// of its own and adopts what its programs leave behind, so that what it
// waits for is the launch's alone, whatever children the launcher had (a
// script's "music & exec ambershore"). It ends with the launcher; a SIGTERM,
// SIGHUP or Ctrl-C that comes to the launcher is passed on to it, and when
// it stops it is woken. One that ends without telling how the launch ended
// was killed by a signal that the launcher did not pass on, or stopped and
// woken but ended all the same: the launch may have stopped anywhere, and
// what its programs left running is no longer waited for.
bool runLaunch(const std::function<int(LaunchProcesses&)>& launch, int* status,
               std::string* cutShort, std::string* err) {
  cutShort->clear();
  const std::string nothingDone = "; nothing was launched";
  // Nothing buffered may go out twice (the standard streams write through
  // the C library's).
  std::fflush(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    *err = std::string("ambershore: cannot start the launch: ") +
           std::strerror(errno) + nothingDone;
    return false;
  }
  // Held until the launch's id is known, so that a termination signal
  // that comes meanwhile reaches it.
  sigset_t previous;
  std::string unheld;
  if (!holdTermination(&previous, &unheld)) {
    close(report[0]);
    close(report[1]);
    *err = "ambershore: cannot start the launch: " + unheld + nothingDone;
    return false;
  }
  const pid_t launcher = getpid();
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    // Ended with the launcher, however it ends; its programs end with it.
    std::string tie;
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
      tie = std::string("ambershore: cannot tie the launch to the launcher: ") +
            std::strerror(errno);
    if (getppid() != launcher) _exit(1);
    releaseTermination(previous);
    LaunchProcesses processes;
    if (!tie.empty())
      processes.problems_.insert(processes.problems_.begin(), tie);
    const int launched = launch(processes);
    std::fflush(nullptr);
    const LaunchOutcome outcome = {requestedTermination(), launched};
    retryInterrupted(
        [&] { return write(report[1], &outcome, sizeof outcome); });
    if (outcome.signal != 0) endBySignal(outcome.signal);
    _exit(launched);
  }
  close(report[1]);
  // Read once the process has ended, never waited on: a program being
  // started at its end may hold the other end until its exec.
  fcntl(report[0], F_SETFL, O_NONBLOCK);
  if (child < 0) {
    const int error = errno;
    close(report[0]);
    releaseTermination(previous);
    *err = std::string("ambershore: cannot start the launch: ") +
           std::strerror(error) + nothingDone;
    return false;
  }
  runForkHook();
  passTerminationTo(child);
  passInterruptsTo(child);
  releaseTermination(previous);
  // Left unreaped at first, so that its id cannot go to another process
  // while a signal may still be passed on to it.
  int error = awaitEnd(child);
  const bool held = holdTermination(&previous, &unheld);
  passTerminationTo(0);
  passInterruptsTo(0);
  if (held) releaseTermination(previous);
  int ended = 0;
  const pid_t waited =
      retryInterrupted([&] { return waitpid(child, &ended, 0); });
  if (waited < 0 && error == 0) error = errno;
  // Whatever it told is in the pipe by now; no program holds the pipe's
  // end, which closes on exec.
  LaunchOutcome outcome = {0, 0};
  const ssize_t got = retryInterrupted(
      [&] { return read(report[0], &outcome, sizeof outcome); });
  close(report[0]);
  if (error != 0) {
    *err = std::string("ambershore: cannot wait for the launch: ") +
           std::strerror(error);
    return false;
  }
  if (got == static_cast<ssize_t>(sizeof outcome)) {
    if (outcome.signal != 0) endBySignal(outcome.signal);
    *status = outcome.status;
    return true;
  }
  // Ended before its end, by something that the launcher did not pass on
  // (a program of the launch that killed it, or the system's out of
  // memory killer): how it ended says nothing about the launch.
  *cutShort = WIFSIGNALED(ended) ? "its process was ended by signal " +
                                       std::to_string(WTERMSIG(ended))
                                 : "its process ended with status " +
                                       std::to_string(WEXITSTATUS(ended));
  *status = 1;
  return true;
}
