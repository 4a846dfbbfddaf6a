// Stand-in for the game: records its arguments and the game folder as it
// saw it, says one line on the console, then behaves as the file
// _standin.game in the current directory asks:
//   (missing) or "normal"   end with status 0
//   "fail"                  end with status 3
//   "interrupt"             a Ctrl-C on the console, as a player would press
//   "play-35-seconds"       play for 35 seconds, longer than any limit that
//                           a wait for the game could have been given by
//                           mistake, then say so in the log and end
//   "kill-launcher-once"    the first time, kill the launcher (a crash or a
//                           closed window); afterwards end normally
//   "outlive-killed-launcher"
//                           the first time, kill the launcher from a session
//                           of its own, and should it live on (a set-ID game,
//                           which the parent-death signal does not reach),
//                           write DEMO1.DMO a few seconds later, as a game
//                           that saves a demo would; afterwards end normally
//   "kill-launch-process"   leave a child in a session of its own that
//                           writes DEMO1.DMO three seconds later, then kill
//                           the game's parent, the launch's process
//                           (SIGKILL), and end (POSIX)
//   "stop-launch-process"   stop the game's parent, the launch's process
//                           (SIGSTOP), and end (POSIX)
//   "terminate-launcher"    send SIGTERM (or with "hangup-launcher", SIGHUP)
//                           to the launcher, and wait for the launcher to
//                           pass it on; end by it
//   "interrupt-burst"       Ctrl-C on the console, and a helper that goes on
//                           sending the launcher SIGINT through the
//                           clean-up, until DEMO1.TEMP_DMO is gone
//   "second-launch"         run the command line in _standin.second (a
//                           second launcher in this folder) and wait for it
//   "unlock-then-second-launch"
//                           first unlock the game folder's descriptors that
//                           it inherited, as "flock -u" on them would (POSIX),
//                           then as "second-launch"
//   "save-catalogue-then-second-launch"
//                           first save Ambershore.ini anew, as an editor
//                           does (a new file renamed over the old one),
//                           then as "second-launch"
//   "leave-demo-folder"     put a folder DEMO1.DMO in place of the extracted
//                           file; no clean-up deletes a folder
//   "leave-programs"        end at once, leaving two programs running: a
//                           child (POSIX: with SIGINT ignored, as a shell's
//                           "&" job) that writes DEMO1.DMO three seconds
//                           later, and its own child, which ends a second
//                           after that; each says in the log what it did
//   "leave-programs-then-interrupt"
//                           the same, but two seconds on the child
//                           presses Ctrl-C (SIGINT to its process group)
//                           and both would go on for ten seconds, writing
//                           DEMO1.DMO at the end; the child ends on SIGTERM
//                           and says so, its child ignores SIGTERM (POSIX)
//   "leave-programs-then-terminate-launcher"
//                           the same, but the child sends SIGTERM to the
//                           launcher, its parent by then (POSIX)
//   "leave-programs-then-interrupt-launcher"
//                           as "leave-programs-then-interrupt", but the
//                           child sends SIGINT to the launcher alone (the
//                           parent of its own parent by then), not to its
//                           process group (POSIX)
//   "leave-programs-then-hangup-launcher"
//                           the same, but the child sends SIGHUP, and says
//                           whether SIGHUP or SIGTERM came back (POSIX)
//   "leave-threaded-program"
//                           end at once, leaving a child whose main thread
//                           ends (pthread_exit) while another thread of it
//                           writes DEMO1.DMO three seconds later (POSIX)
//   "leave-threaded-program-then-interrupt"
//                           the same, but once the main thread has ended
//                           the other one presses Ctrl-C, and says whether
//                           SIGTERM came, else writes DEMO1.DMO eight
//                           seconds later (POSIX)
//   "leave-hidden-program"  end at once, leaving a child that /proc hides
//                           from its own user where it is mounted with
//                           hidepid=2 (it makes itself not dumpable), and
//                           that writes DEMO1.DMO three seconds later
//                           (POSIX)
//   "leave-hidden-program-then-interrupt"
//                           the same, but once the launcher waits the child
//                           presses Ctrl-C, and writes DEMO1.DMO ten
//                           seconds later (POSIX)
//   "leave-program-with-zombie"
//                           end at once, leaving a child that has a child
//                           of its own that has ended and is never reaped,
//                           and that writes DEMO1.DMO three seconds later
//                           (POSIX)
//   "leave-stopped-program-then-interrupt"
//                           end at once, leaving a child that stops
//                           itself (SIGSTOP) and a grandchild that then
//                           presses Ctrl-C; the child says whether SIGTERM
//                           came, else writes DEMO1.DMO eight seconds
//                           later (POSIX)
//   "stop-then-terminate-launcher"
//                           stop (SIGSTOP), with a child that then sends
//                           the launcher SIGTERM; the game says that
//                           SIGTERM came, and ends by it; should it stay
//                           stopped for ten seconds, the child says so and
//                           kills it (POSIX)
//   "leave-programs-lingering"
//                           the two programs take no Ctrl-C and would go
//                           on for ten seconds, the child writing DEMO1.DMO
//                           at the end, until a Ctrl-C pressed on the
//                           console has the launcher end them (Windows)
//   "make-aside-in-lower-case"
//                           write a file demo3.temp_dmo, as a program that
//                           finds no DEMO3.DMO aside might (the case's
//                           folder has none)
//   "make-aside-fifo"       make a FIFO DEMO3.TEMP_DMO likewise (POSIX)
//   "leave-a-program-denying-its-end"
//                           end once a child runs that takes no Ctrl-C and
//                           whose own security denies every process the
//                           right to end it (PROCESS_TERMINATE), which it
//                           checks and logs; it would write DEMO1.DMO after
//                           twenty seconds (Windows)
//   "leave-300-programs"    end once 300 programs run that take no Ctrl-C
//                           and would each write DEMO1.DMO after thirty
//                           seconds (Windows)
//   "delete-aside" and the other modes of standin::actOnAsideFile
//                           do that to DEMO1.TEMP_DMO or the folder
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "standin.h"

#ifdef _WIN32
#include <aclapi.h>
#include <windows.h>
#else
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#endif

namespace {

std::string behaviour() {
  std::string text;
  if (!standin::readFile("_standin.game", &text)) return "normal";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  return text;
}

#ifndef _WIN32
volatile sig_atomic_t gReceived = 0;
void noteSignal(int signal) { gReceived = signal; }

// Sends |signal| to the launcher and waits, for a few seconds at most, for
// the launcher to pass it on to this program.
int signalLauncher(int signal, const char* name) {
  struct sigaction action = {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  standin::appendToLog(std::string("  sending the launcher ") + name + "\n");
  kill(getppid(), signal);
  for (int i = 0; i < 100 && gReceived == 0; ++i) {
    struct timespec pause = {0, 50 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  if (gReceived != signal) {
    standin::appendToLog("  the launcher did not pass it on\n");
    return 1;
  }
  standin::appendToLog(std::string("  the launcher passed ") + name + " on\n");
  return 128 + signal;
}

// Ctrl-C on the console, then SIGINT to the launcher, as fast as it goes,
// from a helper, from the game's end through the clean-up and on until the
// launcher has ended (or a few seconds have passed).
void interruptBurst() {
  const pid_t launcher = getppid();
  // The helper is born ignoring the Ctrl-C that it shares with the game.
  signal(SIGINT, SIG_IGN);
  if (fork() == 0) {
    const time_t end = time(nullptr) + 5;
    while (kill(launcher, SIGINT) == 0 && time(nullptr) < end) {
    }
    _exit(0);
  }
  signal(SIGINT, SIG_DFL);
  kill(0, SIGINT);
  // Not reached unless the Ctrl-C failed to end the game: then the game
  // says so and ends by itself, so that it never outlasts its case.
  sleep(10);
  standin::appendToLog("  the Ctrl-C did not end the game\n");
}

// Unlocks each descriptor on the game folder that this program inherited,
// as a game that runs "flock -u" on it would, and says how many.
void unlockInheritedFolder() {
  struct stat here;
  if (stat(".", &here) != 0) return;
  int unlocked = 0;
  for (int fd = 3; fd < 1024; ++fd) {
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_dev != here.st_dev || info.st_ino != here.st_ino)
      continue;
    if (flock(fd, LOCK_UN) == 0) ++unlocked;
  }
  standin::appendToLog("  unlocked " + std::to_string(unlocked) +
                       " inherited descriptor(s) of the game folder\n");
}

// Kills the launcher (SIGKILL) from a session of the game's own, out of the
// case's reach, and waits until this process has another parent.
void killLauncherAndLiveOn() {
  const pid_t launcher = standin::launcherId();
  const pid_t parent = getppid();
  setsid();
  if (launcher > 1) kill(launcher, SIGKILL);
  standin::awaitAnotherParent(parent);
}
#endif

void pauseMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// What the game's child writes, and how it says so: whether the launch
// still had the game's own file aside, or the child wrote over it.
void writeDemoAsLeftProgram() {
  const bool aside = std::filesystem::exists("DEMO1.TEMP_DMO");
  {
    std::ofstream demo("DEMO1.DMO", std::ios::binary);
    demo << "written by the game's child\n";
  }
  standin::appendToLog(aside ? "  the game's child wrote DEMO1.DMO while the "
                               "game's was aside\n"
                             : "  the game's child wrote over the game's "
                               "DEMO1.DMO\n");
}

#ifndef _WIN32
// The termination signal that came, or 0.
volatile sig_atomic_t gTerminated = 0;
void noteTermination(int signal) { gTerminated = signal; }

void catchTermination() {
  struct sigaction action = {};
  action.sa_handler = noteTermination;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

// Waits up to |ms| for a termination signal; if one came, says so in the
// log as |who| and ends by its status.
void endIfTerminated(const char* who, int ms) {
  for (int i = 0; i < ms / 50 && gTerminated == 0; ++i) pauseMs(50);
  const int signal = gTerminated;
  if (signal == 0) return;
  standin::appendToLog(std::string("  ") + who + " ended by " +
                       (signal == SIGHUP ? "SIGHUP" : "SIGTERM") + "\n");
  _exit(128 + signal);
}

// The state letter of the process |pid| from /proc (0 when unknown).
char stateOf(pid_t pid) {
  std::string stat;
  if (!standin::readFile("/proc/" + std::to_string(pid) + "/stat", &stat))
    return 0;
  const std::string::size_type end = stat.rfind(')');
  return end == std::string::npos || end + 2 >= stat.size() ? 0 : stat[end + 2];
}

// Waits, ten seconds at most, until the process |pid| is in |state|.
bool waitForState(pid_t pid, char state) {
  for (int i = 0; i < 1000; ++i) {
    if (stateOf(pid) == state) return true;
    pauseMs(10);
  }
  return false;
}

// Whether the process |pid| catches SIGINT, as the launcher does only
// while it waits for the programs that the game left running.
bool catchesInterrupt(pid_t pid) {
  std::string status;
  if (!standin::readFile("/proc/" + std::to_string(pid) + "/status", &status))
    return false;
  const std::string::size_type at = status.find("SigCgt:");
  if (at == std::string::npos) return false;
  const unsigned long long caught =
      std::strtoull(status.c_str() + at + 7, nullptr, 16);
  return (caught >> (SIGINT - 1) & 1) != 0;
}

// A Ctrl-C (SIGINT to the process group) once the launcher |launcher| waits
// for the programs, ten seconds at most from now.
void pressCtrlCWhenWaited(pid_t launcher) {
  for (int i = 0; i < 1000 && !catchesInterrupt(launcher); ++i) pauseMs(10);
  kill(0, SIGINT);
}

// The two programs of "leave-programs" and the "leave-programs-then-"
// modes: |press| is 0, or the signal that the child sends after a while,
// SIGINT to its process group (a Ctrl-C) or SIGTERM to the launcher.
void leavePrograms(int press, bool launcherAlone = false) {
  const bool interrupt = press != 0;
  // As a shell starts a "&" job: Ctrl-C is not for it.
  signal(SIGINT, SIG_IGN);
  if (fork() != 0) return;  // the game ends at once
  if (fork() == 0) {
    // The grandchild.
    if (interrupt) {
      signal(SIGTERM, SIG_IGN);
      pauseMs(10000);
      standin::appendToLog("  the game's grandchild outlived the Ctrl-C\n");
      _exit(0);
    }
    pauseMs(4000);
    standin::appendToLog("  the game's grandchild ended\n");
    _exit(0);
  }
  if (!interrupt) {
    pauseMs(3000);
    writeDemoAsLeftProgram();
    _exit(0);
  }
  catchTermination();
  pauseMs(2000);
  // Orphaned when the game ended, the child is the launch's own by now,
  // a child of the launcher's.
  if (launcherAlone) {
    const pid_t launcher = standin::launcherId();
    if (launcher > 1)
      kill(launcher, SIGINT);
    else
      standin::appendToLog("  the game's child cannot find the launcher\n");
  } else {
    kill(press == SIGINT ? 0 : getppid(), press);
  }
  endIfTerminated("the game's child", 8000);
  writeDemoAsLeftProgram();
  _exit(0);
}

pid_t gThreadedChild = 0;
pid_t gLauncher = 0;
bool gPressAfterMainThread = false;

void* threadedChildWork(void*) {
  if (gPressAfterMainThread) {
    // Once the main thread has ended, the process shows as a zombie.
    if (!waitForState(gThreadedChild, 'Z'))
      standin::appendToLog("  the child's main thread did not end\n");
    pressCtrlCWhenWaited(gLauncher);
    endIfTerminated("the game's child", 8000);
  } else {
    pauseMs(3000);
  }
  writeDemoAsLeftProgram();
  _exit(0);
}

// The child of "leave-threaded-program": its main thread ends at once, its
// other thread goes on.
void leaveThreadedProgram(bool press) {
  signal(SIGINT, SIG_IGN);
  gLauncher = getppid();
  if (fork() != 0) return;
  gThreadedChild = getpid();
  gPressAfterMainThread = press;
  catchTermination();
  pthread_t thread;
  if (pthread_create(&thread, nullptr, threadedChildWork, nullptr) != 0) {
    standin::appendToLog("  the game's child cannot start a thread\n");
    _exit(1);
  }
  pthread_exit(nullptr);
}

// The child of "leave-hidden-program", its "-then-interrupt" and
// "leave-program-with-zombie".
void leaveProgram(bool hidden, bool press, bool withZombie) {
  signal(SIGINT, SIG_IGN);
  const pid_t launcher = getppid();
  if (fork() != 0) return;
  if (hidden && prctl(PR_SET_DUMPABLE, 0) != 0)
    standin::appendToLog("  the game's child cannot hide\n");
  if (press) {
    pressCtrlCWhenWaited(launcher);
    pauseMs(10000);
    writeDemoAsLeftProgram();
    _exit(0);
  }
  if (withZombie) {
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    // Left unreaped.
    siginfo_t info;
    if (ended < 0 ||
        waitid(P_PID, static_cast<id_t>(ended), &info, WEXITED | WNOWAIT) != 0)
      standin::appendToLog("  the game's child has no ended child\n");
  }
  pauseMs(3000);
  writeDemoAsLeftProgram();
  _exit(0);
}

// The two programs of "leave-stopped-program-then-interrupt".
void leaveStoppedProgram() {
  signal(SIGINT, SIG_IGN);
  const pid_t launcher = getppid();
  if (fork() != 0) return;
  const pid_t child = getpid();
  if (fork() == 0) {
    if (!waitForState(child, 'T'))
      standin::appendToLog("  the game's child did not stop\n");
    pressCtrlCWhenWaited(launcher);
    pauseMs(10000);
    _exit(0);
  }
  catchTermination();
  raise(SIGSTOP);
  endIfTerminated("the game's child", 8000);
  writeDemoAsLeftProgram();
  _exit(0);
}

// "stop-then-terminate-launcher": the game stops, and its child has the
// launcher terminated; only a launcher that wakes the game has it end.
int stopThenTerminateLauncher() {
  catchTermination();
  const pid_t launcher = getppid();
  const pid_t game = getpid();
  if (fork() == 0) {
    if (!waitForState(game, 'T'))
      standin::appendToLog("  the game did not stop\n");
    kill(launcher, SIGTERM);
    for (int i = 0; i < 1000 && getppid() == game; ++i) pauseMs(10);
    if (getppid() == game) {
      standin::appendToLog("  the game stayed stopped\n");
      kill(game, SIGKILL);
    }
    _exit(0);
  }
  standin::appendToLog("  stopping\n");
  raise(SIGSTOP);
  endIfTerminated("the game", 1000);
  standin::appendToLog("  the game went on without SIGTERM\n");
  return 0;
}
#else
// How a program that the game starts says that it is ready: a semaphore of
// the game's own, named in the environment that the program inherits.
constexpr wchar_t kReadyVariable[] = L"_STANDIN_READY";

// Makes the game's semaphore; the handle, or null.
HANDLE makeReady() {
  const std::wstring name =
      L"ambershore-standin-ready-" + std::to_wstring(GetCurrentProcessId());
  if (!SetEnvironmentVariableW(kReadyVariable, name.c_str())) return nullptr;
  return CreateSemaphoreW(nullptr, 0, 1000, name.c_str());
}

// Waits, for twenty seconds at most each, until |count| programs have said
// that they are ready; how many did.
int awaitReady(HANDLE ready, int count) {
  int seen = 0;
  while (seen < count && WaitForSingleObject(ready, 20000) == WAIT_OBJECT_0)
    ++seen;
  return seen;
}

void sayReady() {
  wchar_t name[MAX_PATH];
  if (GetEnvironmentVariableW(kReadyVariable, name, MAX_PATH) == 0) return;
  const HANDLE ready = OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, name);
  if (ready == nullptr) return;
  ReleaseSemaphore(ready, 1, nullptr);
  CloseHandle(ready);
}

// Gives this process a security descriptor whose list grants no one
// anything, so that no other process can open it to end it; whether an
// open for that now fails as refused.
bool denyEnding() {
  ACL acl;
  if (!InitializeAcl(&acl, sizeof acl, ACL_REVISION) ||
      SetSecurityInfo(GetCurrentProcess(), SE_KERNEL_OBJECT,
                      DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                      nullptr) != ERROR_SUCCESS)
    return false;
  const HANDLE self =
      OpenProcess(PROCESS_TERMINATE, FALSE, GetCurrentProcessId());
  if (self != nullptr) {
    CloseHandle(self);
    return false;
  }
  return GetLastError() == ERROR_ACCESS_DENIED;
}

// Starts this program again as |role|; false when it cannot.
bool startAs(const char* role) {
  wchar_t path[MAX_PATH];
  if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0) return false;
  std::wstring line = L"\"" + std::wstring(path) + L"\" _standin-role ";
  for (const char* c = role; *c != '\0'; ++c) line += static_cast<wchar_t>(*c);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

// The roles of "leave-programs" and "leave-programs-then-interrupt", and
// of the other modes that leave programs running.
int playRole(const std::string& role) {
  // "pause-N": N seconds of nothing, then a line. The Windows suite waits
  // with it where it once waited with ping: Wine's ping asks a driver for
  // each echo, and a ping ended from outside while its echo comes back can
  // leave that driver's process stuck, and with it every volume query of
  // the prefix to the end of the run.
  if (role.rfind("pause-", 0) == 0) {
    const int seconds = std::atoi(role.c_str() + 6);
    pauseMs(seconds * 1000);
    std::cout << "paused for " << seconds << " seconds" << std::endl;
    return 0;
  }
  if (role == "child-denying-its-end") {
    SetConsoleCtrlHandler(nullptr, TRUE);
    standin::appendToLog(denyEnding() ? "  the game's child denies every "
                                        "process the right to end it\n"
                                      : "  the game's child cannot deny the "
                                        "right to end it\n");
    sayReady();
    pauseMs(20000);
    writeDemoAsLeftProgram();
    return 0;
  }
  if (role == "one-of-300") {
    SetConsoleCtrlHandler(nullptr, TRUE);
    sayReady();
    pauseMs(30000);
    std::ofstream("DEMO1.DMO", std::ios::binary)
        << "written by one of the 300\n";
    standin::appendToLog("  one of the 300 wrote DEMO1.DMO\n");
    return 0;
  }
  if (role == "child-lingering") {
    SetConsoleCtrlHandler(nullptr, TRUE);
    if (!startAs("grandchild-interrupt")) {
      standin::appendToLog("  the game's child cannot start its own\n");
      return 1;
    }
    pauseMs(10000);
    writeDemoAsLeftProgram();
    return 0;
  }
  if (role == "child" || role == "child-interrupt") {
    const bool interrupt = role == "child-interrupt";
    if (!startAs(interrupt ? "grandchild-interrupt" : "grandchild")) {
      standin::appendToLog("  the game's child cannot start its own\n");
      return 1;
    }
    if (!interrupt) {
      pauseMs(3000);
      writeDemoAsLeftProgram();
      return 0;
    }
    SetConsoleCtrlHandler(nullptr, TRUE);
    pauseMs(2000);
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    pauseMs(8000);
    writeDemoAsLeftProgram();
    return 0;
  }
  if (role == "grandchild-interrupt") {
    SetConsoleCtrlHandler(nullptr, TRUE);
    pauseMs(10000);
    standin::appendToLog("  the game's grandchild outlived the Ctrl-C\n");
    return 0;
  }
  pauseMs(4000);
  standin::appendToLog("  the game's grandchild ended\n");
  return 0;
}
#endif

}  // namespace

int standinMain(const standin::Arguments& arguments) {
#ifdef _WIN32
  if (arguments.size() == 2 && arguments[0] == "_standin-role")
    return playRole(arguments[1]);
#endif
  standin::appendToLog(standin::describeCall("TALVOR.EXE", arguments) +
                       "  saw\n" + standin::listCurrentDirectory());
  std::cout << "TALVOR.EXE: playing" << std::endl;
  const std::string mode = behaviour();
  if (mode == "fail") return 3;
  if (mode == "interrupt") {
#ifdef _WIN32
    // Every process on the console gets it; this one is ended by it before
    // the line below, unless it never came.
    if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0))
      standin::appendToLog("  cannot send Ctrl-C: error " +
                           std::to_string(GetLastError()) + "\n");
    Sleep(3000);
    standin::appendToLog("  the Ctrl-C never came\n");
#else
    // The whole process group gets it, as from the terminal, and it ends
    // the game. A game that outlives it says so and ends by itself a
    // little later, so that it never outlasts its case.
    kill(0, SIGINT);
    sleep(10);
    standin::appendToLog("  the Ctrl-C did not end the game\n");
#endif
    return 130;
  }
#ifndef _WIN32
  if (mode == "terminate-launcher") return signalLauncher(SIGTERM, "SIGTERM");
  if (mode == "hangup-launcher") return signalLauncher(SIGHUP, "SIGHUP");
  if (mode == "interrupt-burst") {
    standin::appendToLog("  a burst of Ctrl-C\n");
    interruptBurst();
    return 130;
  }
#endif
  if (mode == "leave-programs" || mode == "leave-programs-then-interrupt") {
    const bool interrupt = mode == "leave-programs-then-interrupt";
#ifdef _WIN32
    if (!startAs(interrupt ? "child-interrupt" : "child")) {
      standin::appendToLog("  the game cannot start its child\n");
      return 1;
    }
#else
    leavePrograms(interrupt ? SIGINT : 0);
#endif
    return 0;
  }
#ifdef _WIN32
  if (mode == "leave-a-program-denying-its-end" ||
      mode == "leave-300-programs") {
    const bool one = mode == "leave-a-program-denying-its-end";
    const int count = one ? 1 : 300;
    // Born taking no Ctrl-C, as each then says itself.
    SetConsoleCtrlHandler(nullptr, TRUE);
    const HANDLE ready = makeReady();
    int started = 0;
    while (ready != nullptr && started < count &&
           startAs(one ? "child-denying-its-end" : "one-of-300"))
      ++started;
    const int running = ready == nullptr ? 0 : awaitReady(ready, started);
    if (running < count) {
      standin::appendToLog("  the game could start only " +
                           std::to_string(running) + " of its " +
                           std::to_string(count) + " programs\n");
      return 1;
    }
    if (!one) standin::appendToLog("  the game left 300 programs running\n");
    return 0;
  }
  if (mode == "leave-programs-lingering") {
    if (!startAs("child-lingering")) {
      standin::appendToLog("  the game cannot start its child\n");
      return 1;
    }
    return 0;
  }
#else
  if (mode == "leave-programs-then-terminate-launcher") {
    leavePrograms(SIGTERM);
    return 0;
  }
  if (mode == "leave-programs-then-interrupt-launcher") {
    leavePrograms(SIGINT, true);
    return 0;
  }
  if (mode == "leave-programs-then-hangup-launcher") {
    leavePrograms(SIGHUP);
    return 0;
  }
  if (mode == "leave-threaded-program" ||
      mode == "leave-threaded-program-then-interrupt") {
    leaveThreadedProgram(mode == "leave-threaded-program-then-interrupt");
    return 0;
  }
  if (mode == "leave-hidden-program" ||
      mode == "leave-hidden-program-then-interrupt" ||
      mode == "leave-program-with-zombie") {
    leaveProgram(mode != "leave-program-with-zombie",
                 mode == "leave-hidden-program-then-interrupt",
                 mode == "leave-program-with-zombie");
    return 0;
  }
  if (mode == "leave-stopped-program-then-interrupt") {
    leaveStoppedProgram();
    return 0;
  }
  if (mode == "stop-then-terminate-launcher")
    return stopThenTerminateLauncher();
#endif
  if (standin::actOnAsideFile(mode)) return 0;
  if (mode == "make-aside-in-lower-case") {
    std::ofstream("demo3.temp_dmo", std::ios::binary) << "made by the game\n";
    standin::appendToLog("  made demo3.temp_dmo\n");
    return 0;
  }
#ifndef _WIN32
  if (mode == "make-aside-fifo") {
    const bool made = mkfifo("DEMO3.TEMP_DMO", 0644) == 0;
    standin::appendToLog(made ? "  made a FIFO DEMO3.TEMP_DMO\n"
                              : "  could not make a FIFO DEMO3.TEMP_DMO\n");
    return 0;
  }
#endif
  if (mode == "leave-demo-folder") {
    // In place of the extracted file, as a game that saves a folder of
    // demos under that name would.
    std::error_code error;
    std::filesystem::remove("DEMO1.DMO", error);
    std::filesystem::create_directory("DEMO1.DMO", error);
    return error ? 5 : 0;
  }
  if (mode == "save-catalogue-then-second-launch") {
    std::string catalogue;
    if (!standin::readFile("Ambershore.ini", &catalogue)) return 5;
    {
      std::ofstream saved("_standin.saved", std::ios::binary);
      saved << catalogue;
    }
    std::error_code error;
    std::filesystem::rename("_standin.saved", "Ambershore.ini", error);
    if (error) return 5;
    standin::appendToLog("  saved Ambershore.ini anew\n");
  }
#ifndef _WIN32
  if (mode == "unlock-then-second-launch") unlockInheritedFolder();
#endif
  if (mode == "second-launch" || mode == "save-catalogue-then-second-launch" ||
      mode == "unlock-then-second-launch") {
    // Taken away before it runs, so that the game of a second launch that
    // was let through plays as usual instead of starting a third.
    std::string command;
    if (!standin::readFile("_standin.second", &command)) return 0;
    std::remove("_standin.second");
    while (!command.empty() &&
           (command.back() == '\n' || command.back() == '\r'))
      command.pop_back();
    std::fflush(nullptr);
    int status = std::system(command.c_str());
#ifndef _WIN32
    if (status != -1 && WIFEXITED(status)) status = WEXITSTATUS(status);
#endif
    standin::appendToLog("  a second launch ended with status " +
                         std::to_string(status) + "\n");
    return 0;
  }
#ifndef _WIN32
  if (mode == "outlive-killed-launcher") {
    std::string done;
    if (standin::readFile("_standin.killed", &done)) return 0;
    { std::ofstream marker("_standin.killed"); }
    standin::appendToLog("  killing the launcher\n");
    killLauncherAndLiveOn();
    // Long enough for the next run of the case to come while this one
    // still lives.
    sleep(3);
    std::ofstream("DEMO1.DMO", std::ios::binary)
        << "saved after the launcher's end\n";
    standin::appendToLog("  wrote DEMO1.DMO after the launcher's end\n");
    return 0;
  }
#endif
#ifndef _WIN32
  if (mode == "kill-launch-process") {
    signal(SIGINT, SIG_IGN);
    const pid_t launch = getppid();
    if (fork() == 0) {
      // In a session of its own, it outlives the case's run.
      setsid();
      pauseMs(3000);
      writeDemoAsLeftProgram();
      _exit(0);
    }
    standin::appendToLog("  killing the launch's process\n");
    kill(launch, SIGKILL);
    return 0;
  }
  if (mode == "stop-launch-process") {
    standin::appendToLog("  stopping the launch's process\n");
    kill(getppid(), SIGSTOP);
    return 0;
  }
#endif
  if (mode == "play-35-seconds") {
    pauseMs(35 * 1000);
    standin::appendToLog("  played for 35 seconds\n");
    return 0;
  }
  if (mode == "kill-launcher-once") {
    std::string done;
    if (!standin::readFile("_standin.killed", &done)) {
      standin::appendToLog("  killing the launcher\n");
      { std::ofstream marker("_standin.killed"); }
#ifdef _WIN32
      return 4;
#else
      const pid_t launcher = standin::launcherId();
      const pid_t parent = getppid();
      if (launcher > 1) kill(launcher, SIGKILL);
      // The game ends only once the launch's own process has gone with the
      // launcher: a game that ends at once would let it begin the clean-up
      // in the moment before its end, which is not the crash played here.
      standin::awaitAnotherParent(parent);
      return 0;
#endif
    }
  }
  return 0;
}
