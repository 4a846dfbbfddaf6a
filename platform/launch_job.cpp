/*
 * Words the notice that both systems' waits print, and gives Windows its plain, in-process way to
 * run a launch.
 */
#include "platform/launch_job.h"

void sayWaiting(std::size_t left, bool endable, std::ostream& out) {
  const char* const plural = left == 1 ? "" : "s";
  if (!endable) {
    // Zero comes, for one, from a /proc that cannot be opened, so no number is printed.
    if (left > 0)
      out << "Ending " << left << " program" << plural
          << " that the game left running...\n";
    else
      out << "Ending the programs that the game left running...\n";
  } else if (left > 0) {
    out << "Waiting for " << left << " program" << plural
        << " that the game left running to end (Ctrl-C ends "
        << (left == 1 ? "it" : "them") << ")...\n";
  } else {
    out << "Waiting for the programs that the game left running to end "
           "(Ctrl-C ends them)...\n";
  }
  // The caller goes back to polling, perhaps for long; unflushed, the line could stay unseen.
  out.flush();
}

#ifdef _WIN32
int runLaunch(const std::function<int()>& launch, std::string* cutShort) {
  if (cutShort != nullptr) cutShort->clear();
  return launch();
}
#endif
