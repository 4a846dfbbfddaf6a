#include "platform/launch_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string describe(const char* what, const char* configFile, int error) {
  return std::string("ambershore: cannot ") + what + " " + configFile + ": " +
         std::strerror(error) + "; launching without the lock";
}

}  // namespace

LaunchLock::~LaunchLock() {
  // Closing the descriptor releases the lock; there is nothing to do about
  // a failure on the way out.
  if (fd_ >= 0) close(fd_);
}

LaunchLock::Outcome LaunchLock::take(const char* configFile,
                                     std::string* problem) {
  if (fd_ >= 0) return kTaken;
  // Close-on-exec, so that a game that outlives a killed launcher does not
  // keep the next launch out.
  int fd;
  do {
    fd = open(configFile, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    *problem = describe("open", configFile, errno);
    return kUnavailable;
  }
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return kBusy;
    *problem = describe("lock", configFile, error);
    return kUnavailable;
  }
  fd_ = fd;
  return kTaken;
}
