#include "platform/launch_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

std::string describe(const char* what, const std::string& folder, int error) {
  const std::string named =
      folder == "." ? "this folder" : "the folder " + folder;
  return std::string("ambershore: cannot ") + what + " " + named + ": " +
         std::strerror(error) + "; launching without the lock";
}

// The folder that holds |file|.
std::string folderOf(const char* file) {
  const std::string path = file;
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int openForLock(const char* path, int flags) {
  int fd;
  do {
    fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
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
  // The folder itself, not a file in it: a catalogue saved anew (a new
  // file renamed over the old one) or deleted during a launch must not let
  // a second launch in. Close-on-exec, so that the lock stays the
  // launcher's own and no program it starts holds the folder after it.
  const std::string folder = folderOf(configFile);
  int fd = openForLock(folder.c_str(), O_DIRECTORY);
  if (fd < 0 && errno == EACCES) {
    // A folder that may be entered but not read cannot be opened; the
    // configuration file then bears the lock, as the best there is.
    const int folderError = errno;
    fd = openForLock(configFile, 0);
    if (fd < 0) errno = folderError;
  }
  if (fd < 0) {
    *problem = describe("open", folder, errno);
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
    *problem = describe("lock", folder, error);
    return kUnavailable;
  }
  fd_ = fd;
  return kTaken;
}
