// Stand-in for the archive tool: "QUILLBOX.EXE ARCHIVE PATTERN" writes the
// archive's members that match PATTERN into the current directory.
//
// An archive is a text file of members, each introduced by a line
// "== NAME" and followed by the member's content lines. A member whose line
// is "== NAME (read-only)" is written as NAME and then made read-only, as
// some archives keep their files.
//
// With "kill-launcher-once" in _standin.tool it first kills the launcher
// (SIGKILL, as a crash would), from a session of its own, so that nothing
// of the case ends it; should it outlive its launcher, it says so and goes
// on to extract, as an orphaned tool would, over the files that the next
// launch may have given back by then. Afterwards it works as usual.
//
// With "late-helper-kills-launcher" it does the same, but first starts a
// helper in its session, as a wrapper of the real tool would, which the
// parent-death signal does not reach: a few seconds later the helper writes
// DEMO1.DMO to DEMO3.DMO, over whatever is there by then.
//
// With a mode of standin::actOnAsideFile there ("rename-aside" and so on)
// it does that to the game's file set aside before it extracts.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "standin.h"

#ifndef _WIN32
#include <signal.h>
#include <time.h>
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32
// Writes the three demo files a few seconds from now, from a process of
// its own; long enough for the next run of the case to come meanwhile.
void startLateHelper() {
  standin::appendToLog("  starting a helper\n");
  if (fork() != 0) return;
  sleep(3);
  for (const char* name : {"DEMO1.DMO", "DEMO2.DMO", "DEMO3.DMO"})
    std::ofstream(name, std::ios::binary) << "written late by a helper\n";
  standin::appendToLog("  the helper wrote DEMO1.DMO DEMO2.DMO DEMO3.DMO\n");
  _exit(0);
}

void killLauncher(bool withHelper) {
  const pid_t launcher = standin::launcherId();
  const pid_t parent = getppid();
  setsid();
  if (withHelper) startLateHelper();
  standin::appendToLog("  killing the launcher\n");
  if (launcher > 1) kill(launcher, SIGKILL);
  // Until this process is given to another parent: the launcher is gone.
  // A signal that comes with its end has come well within the pause after.
  standin::awaitAnotherParent(parent);
  struct timespec pause = {0, 50 * 1000 * 1000};
  nanosleep(&pause, nullptr);
  standin::appendToLog("  the archive tool outlived its launcher\n");
}
#endif

}  // namespace

int standinMain(const standin::Arguments& arguments) {
  standin::appendToLog(standin::describeCall("QUILLBOX.EXE", arguments));
#ifndef _WIN32
  std::string mode;
  std::string done;
  if (standin::readFile("_standin.tool", &mode) &&
      !standin::readFile("_standin.tool-killed", &done)) {
    const bool withHelper =
        mode.compare(0, 26, "late-helper-kills-launcher") == 0;
    if (withHelper || mode.compare(0, 18, "kill-launcher-once") == 0) {
      { std::ofstream marker("_standin.tool-killed"); }
      killLauncher(withHelper);
    }
  }
#endif
  std::string toolMode;
  if (standin::readFile("_standin.tool", &toolMode)) {
    while (!toolMode.empty() &&
           (toolMode.back() == '\n' || toolMode.back() == '\r'))
      toolMode.pop_back();
    standin::actOnAsideFile(toolMode);
  }
  if (arguments.size() != 2) {
    std::cerr << "QUILLBOX.EXE: usage: QUILLBOX.EXE ARCHIVE PATTERN\n";
    return 2;
  }
  std::string archive;
  if (!standin::readFile(arguments[0], &archive)) {
    std::cerr << "QUILLBOX.EXE: cannot open archive " << arguments[0] << "\n";
    return 1;
  }
  const std::string kReadOnly = " (read-only)";
  std::string member;
  bool readOnly = false;
  std::string content;
  std::string extracted;
  auto flush = [&]() {
    if (!member.empty() && standin::matchesPattern(arguments[1], member)) {
      {
        std::ofstream out(standin::pathOf(member),
                          std::ios::binary | std::ios::trunc);
        out << content;
      }
      if (readOnly) {
        namespace fs = std::filesystem;
        fs::permissions(standin::pathOf(member),
                        fs::perms::owner_write | fs::perms::group_write |
                            fs::perms::others_write,
                        fs::perm_options::remove);
      }
      extracted += " " + member;
    }
    content.clear();
  };
  std::size_t start = 0;
  while (start < archive.size()) {
    std::size_t end = archive.find('\n', start);
    if (end == std::string::npos) end = archive.size();
    std::string line = archive.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, 3, "== ") == 0) {
      flush();
      member = line.substr(3);
      readOnly = member.size() > kReadOnly.size() &&
                 member.compare(member.size() - kReadOnly.size(),
                                kReadOnly.size(), kReadOnly) == 0;
      if (readOnly) member.resize(member.size() - kReadOnly.size());
    } else {
      content += line + "\n";
    }
    start = end + 1;
  }
  flush();
  standin::appendToLog("  extracted" + extracted + "\n");
  return 0;
}
