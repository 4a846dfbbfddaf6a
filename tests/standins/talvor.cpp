// Stand-in for the game: records its arguments and the game folder as it
// saw it, says one line on the console, then behaves as the file
// _standin.game in the current directory asks:
//   (missing) or "normal"   end with status 0
//   "fail"                  end with status 3
//   "interrupt"             a Ctrl-C on the console, as a player would press
//   "kill-launcher-once"    the first time, kill the launcher (a crash or a
//                           closed window); afterwards end normally
#include <fstream>
#include <iostream>
#include <string>

#include "standin.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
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

}  // namespace

int main(int argc, char** argv) {
  standin::appendToLog(standin::describeCall("TALVOR.EXE", argc, argv) +
                       "  saw\n" + standin::listCurrentDirectory());
  std::cout << "TALVOR.EXE: playing" << std::endl;
  const std::string mode = behaviour();
  if (mode == "fail") return 3;
  if (mode == "interrupt") {
#ifdef _WIN32
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    Sleep(1000);
#else
    // The whole process group gets it, as from the terminal.
    kill(0, SIGINT);
    pause();
#endif
    return 130;
  }
  if (mode == "kill-launcher-once") {
    std::string done;
    if (!standin::readFile("_standin.killed", &done)) {
      standin::appendToLog("  killing the launcher\n");
      { std::ofstream marker("_standin.killed"); }
#ifdef _WIN32
      return 4;
#else
      kill(getppid(), SIGKILL);
      return 0;
#endif
    }
  }
  return 0;
}
