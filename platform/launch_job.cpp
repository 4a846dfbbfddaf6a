#include "platform/launch_job.h"

void sayWaiting(std::size_t left, bool endable, std::FILE* out) {
  const char* const plural = left == 1 ? "" : "s";
  if (!endable) {
    if (left > 0)
      std::fprintf(out, "Ending %zu program%s that the game left running...\n",
                   left, plural);
    else
      std::fputs("Ending the programs that the game left running...\n", out);
  } else if (left > 0) {
    std::fprintf(out,
                 "Waiting for %zu program%s that the game left running to end "
                 "(Ctrl-C ends %s)...\n",
                 left, plural, left == 1 ? "it" : "them");
  } else {
    std::fputs(
        "Waiting for the programs that the game left running to end (Ctrl-C "
        "ends them)...\n",
        out);
  }
  std::fflush(out);
}
