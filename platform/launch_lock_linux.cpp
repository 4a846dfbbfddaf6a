#include "platform/launch_lock.h"

// An flock() on a descriptor of the game folder itself, so that
// whatever happens to the configuration file meanwhile changes nothing.
// The programs that the launch starts inherit that descriptor, and with it
// the lock: a program that outlives a killed launcher (a helper that a
// tool left behind, a set-ID game that the parent-death signal does not
// reach) keeps the next launch and --restore out until it ends. So that a
// refusal can say which of the two holds the folder, the launcher alone
// also holds a shared open-file-description lock (F_OFD_SETLK) on a second
// descriptor of the folder, one that no program inherits; flock() locks
// and those never conflict with each other.

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

constexpr long kProbeStepMs = 10;

std::string named(const std::string& folder) {
  return folder == "." ? "this folder" : "the folder " + folder;
}

std::string cannotOpen(const std::string& folder, int error) {
  std::string line =
      "ambershore: cannot open " + named(folder) + ": " + std::strerror(error);
  // Such a folder cannot be listed either, so the clean-up could not find
  // the files to delete.
  if (error == EACCES) line += "; a launch needs a folder that it may read";
  return line;
}

std::string cannotLock(const std::string& folder, int error) {
  return "ambershore: cannot lock " + named(folder) + ": " +
         std::strerror(error) +
         "; a launch needs a file system that offers locks, such as a local "
         "disk's";
}

// The folder that holds |file|.
std::string folderOf(const char* file) {
  const std::string path = file;
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int openFolder(const std::string& folder, int flags) {
  int fd;
  do {
    fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

void closeIfOpen(int* fd) {
  // Only read, never written: closing it can lose nothing.
  if (*fd >= 0) close(*fd);
  *fd = -1;
}

// A shared lock of |fd|'s own open file description on the whole folder:
// every launcher holds one, so that any other can see it, and none
// conflicts with another. Gives 0 or an error number.
int markLauncher(int fd) {
  struct flock mark;
  std::memset(&mark, 0, sizeof mark);
  mark.l_type = F_RDLCK;
  mark.l_whence = SEEK_SET;
  int result;
  do {
    result = fcntl(fd, F_OFD_SETLK, &mark);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

// Whether a launcher other than the one whose mark |fd| bears marks the
// folder. When that cannot be told, a launcher is assumed.
bool anotherLauncherMarks(int fd) {
  struct flock query;
  std::memset(&query, 0, sizeof query);
  // An exclusive lock conflicts with every other mark; the own one does
  // not count.
  query.l_type = F_WRLCK;
  query.l_whence = SEEK_SET;
  if (fcntl(fd, F_OFD_GETLK, &query) != 0) return true;
  return query.l_type != F_UNLCK;
}

}  // namespace

LaunchLock::~LaunchLock() {
  // Closing the descriptors releases the locks, once no program holds the
  // inherited one any more.
  closeIfOpen(&lockFd_);
  closeIfOpen(&markerFd_);
}

LaunchLock::Outcome LaunchLock::take(const char* configFile,
                                     std::string* problem) {
  if (lockFd_ >= 0) return kTaken;
  // The folder itself, not a file in it: a catalogue saved anew (a new
  // file renamed over the old one) or deleted during a launch must not let
  // a second launch in.
  const std::string folder = folderOf(configFile);
  // The mark comes first: a launcher that finds the lock taken then sees
  // the mark of the one that took it.
  int marker = openFolder(folder, O_CLOEXEC);
  if (marker < 0) {
    *problem = cannotOpen(folder, errno);
    return kUnavailable;
  }
  const int markError = markLauncher(marker);
  if (markError != 0) {
    closeIfOpen(&marker);
    *problem = cannotLock(folder, markError);
    return kUnavailable;
  }
  // Inherited by every program of the launch, on purpose: the folder stays
  // locked until the last of them has ended.
  int fd = openFolder(folder, 0);
  if (fd < 0) {
    const int error = errno;
    closeIfOpen(&marker);
    *problem = cannotOpen(folder, error);
    return kUnavailable;
  }
  int result;
  // A probe holds the lock for a moment only, so a busy lock is asked
  // again for that long before the launch is refused.
  for (long waited = 0;; waited += kProbeStepMs) {
    do {
      result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0 || errno != EWOULDBLOCK || waited >= kProbeMomentMs) break;
    const struct timespec step = {0, kProbeStepMs * 1000 * 1000};
    nanosleep(&step, nullptr);
  }
  // Any program of a launch can release the lock that it inherited (flock
  // -u on its descriptor), so the lock alone does not keep a second launch
  // out: another launcher's mark does, which no program can take away. A
  // launcher that is taking the lock at this moment too marks the folder
  // as well, but finds the lock taken and lets go at once; a launcher that
  // holds the folder keeps its mark.
  if (result == 0) {
    for (long waited = 0; anotherLauncherMarks(marker);
         waited += kProbeStepMs) {
      if (waited >= kProbeMomentMs) {
        result = -1;
        errno = EWOULDBLOCK;
        break;
      }
      const struct timespec step = {0, kProbeStepMs * 1000 * 1000};
      nanosleep(&step, nullptr);
    }
  }
  if (result != 0) {
    const int error = errno;
    closeIfOpen(&fd);
    Outcome outcome = kUnavailable;
    if (error == EWOULDBLOCK) {
      outcome = anotherLauncherMarks(marker) ? kBusy : kHeldByPrograms;
    } else {
      *problem = cannotLock(folder, error);
    }
    closeIfOpen(&marker);
    return outcome;
  }
  lockFd_ = fd;
  markerFd_ = marker;
  return kTaken;
}

bool LaunchLock::inheritedLockHeld() const {
  if (lockFd_ < 0) return false;
  // A shared lock on another description of the folder is refused as long
  // as the launch's own exclusive one is held; it is given back at once.
  int fd;
  do {
    fd = openat(lockFd_, ".", O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  // What cannot be asked is not taken for a loss.
  if (fd < 0) return true;
  int result;
  do {
    result = flock(fd, LOCK_SH | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  const bool held = result != 0;
  closeIfOpen(&fd);
  return held;
}

LaunchLock::Outcome LaunchLock::probe(const char* configFile,
                                      std::string* problem) {
  LaunchLock lock;
  return lock.take(configFile, problem);
}
