/*
 * Saves standard input to a new file made by mkstemp, alternating reads and full writes until the
 * input ends. The path is stored before the first byte is copied, so the destructor unlinks the
 * file even after a failed copy.
 */
#include "checker/check_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/retry_interrupted.h"

namespace {

// Reads errno, so call it straight after the failing call, before another overwrites it.
std::string reason(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// Writes all of |size| bytes; false on an error.
bool writeAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    const ssize_t written =
        retryInterrupted([&] { return write(fd, bytes, size); });
    if (written < 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool StandardInputCopy::make(std::string* err) {
  const char* folder = std::getenv("TMPDIR");
  std::string name = folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
  name += "/ambershore-check-XXXXXX";
  // mkstemp replaces the X's in place, so it needs a writable, null-terminated buffer.
  std::vector<char> path(name.begin(), name.end());
  path.push_back('\0');
  const int fd = mkstemp(path.data());
  if (fd < 0) {
    *err = reason("cannot make a temporary file");
    return false;
  }
  path_ = path.data();
  std::string problem;
  char block[64 * 1024];
  for (;;) {
    const ssize_t got = retryInterrupted(
        [&] { return read(STDIN_FILENO, block, sizeof block); });
    if (got == 0) break;
    if (got < 0) {
      problem = reason("cannot read standard input");
      break;
    }
    if (!writeAll(fd, block, static_cast<std::size_t>(got))) {
      problem = reason("cannot write the temporary file");
      break;
    }
  }
  // close can report a delayed write error; an earlier problem is kept.
  if (close(fd) != 0 && problem.empty())
    problem = reason("cannot write the temporary file");
  if (problem.empty()) return true;
  *err = problem;
  return false;
}

StandardInputCopy::~StandardInputCopy() {
  if (!path_.empty()) unlink(path_.c_str());
}
