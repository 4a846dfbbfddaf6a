#include "platform/launch_lock.h"

#include "foundation/retry_interrupted.h"

// An flock() on a descriptor of the game folder itself, so that
// whatever happens to the configuration file meanwhile changes nothing.
// The programs that the launch starts inherit that descriptor, and with it
// the lock: a program that outlives a killed launcher (a helper that a
// tool left behind, a set-ID game that the parent-death signal does not
// reach) keeps the next launch and --restore out until it ends. The
// launcher alone also marks the folder with a shared open-file-description
// lock (F_OFD_SETLK) on a second descriptor of the folder, one that no
// program inherits; flock() locks and those never conflict with each other.
// The mark is the launcher's own hold, which no program can release, and it
// tells a launcher that holds the folder from the programs of an earlier
// launch, and both from a probe's moment.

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
  const int fd = retryInterrupted([&] {
    return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | flags);
  });
  return fd;
}

void closeIfOpen(int* fd) {
  // Only read, never written: closing it can lose nothing.
  if (*fd >= 0) close(*fd);
  *fd = -1;
}

// The byte of the folder that a launcher's mark covers: the first while it
// holds the folder for a launch or a restore (or is taking it), the second
// while it probes. Marks never conflict with each other; a launcher asks
// for the other's with an exclusive lock that it does not take.
constexpr off_t kLaunchMark = 0;
constexpr off_t kProbeMark = 1;

// A lock of type |type| on the one byte |mark| of the folder.
struct flock byteLock(short type, off_t mark) {
  struct flock lock;
  std::memset(&lock, 0, sizeof lock);
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = mark;
  lock.l_len = 1;
  return lock;
}

// A shared lock of |fd|'s own open file description on the byte |mark| of
// the folder, so that any other launcher can see it. Gives 0 or an error
// number.
int markFolder(int fd, off_t mark) {
  struct flock lock = byteLock(F_RDLCK, mark);
  const int result =
      retryInterrupted([&] { return fcntl(fd, F_OFD_SETLK, &lock); });
  return result == 0 ? 0 : errno;
}

// Whether a launcher other than the one whose marks |fd| bears has set the
// mark |mark| on the folder. When that cannot be told, one is assumed.
bool anotherMarks(int fd, off_t mark) {
  // An exclusive lock conflicts with every other mark; the own one does
  // not count.
  struct flock query = byteLock(F_WRLCK, mark);
  if (fcntl(fd, F_OFD_GETLK, &query) != 0) return true;
  return query.l_type != F_UNLCK;
}

void pauseOneStep() {
  const struct timespec step = {0, kProbeStepMs * 1000 * 1000};
  nanosleep(&step, nullptr);
}

}  // namespace

LaunchLock::~LaunchLock() {
  // Closing the descriptors releases the locks, once no program holds the
  // inherited one any more; the lock goes before the mark, so that whoever
  // finds the lock taken still sees who took it.
  closeIfOpen(&lockFd_);
  closeIfOpen(&markerFd_);
}

// A launcher's hold is its mark, which it alone bears (close-on-exec): a
// program of its launch can release the lock that it inherited (flock -u
// on its descriptor), but not the mark, so a mark refuses the folder at
// once whatever the lock says. The lock decides between two launchers that
// mark the folder at the same moment, and it stays held by the programs
// that outlive their launcher. Between a launcher's mark and its lock lies
// the moment of a probe, the only one worth waiting for: it holds the lock
// for a moment and marks the folder as a probe meanwhile.
bool LaunchLock::take(const char* configFile, LockHolder* holder,
                      std::string* err, Purpose purpose) {
  if (lockFd_ >= 0) {
    *holder = LockHolder::kNobody;
    return true;
  }
  // The folder itself, not a file in it: a catalogue saved anew (a new
  // file renamed over the old one) or deleted during a launch must not let
  // a second launch in.
  const std::string folder = folderOf(configFile);
  int marker = openFolder(folder, O_CLOEXEC);
  if (marker < 0) {
    *err = cannotOpen(folder, errno);
    return false;
  }
  if (anotherMarks(marker, kLaunchMark)) {
    closeIfOpen(&marker);
    *holder = LockHolder::kALauncher;
    return true;
  }
  // The mark comes before the lock: a launcher that finds the lock taken
  // then sees the mark of the one that took it.
  const bool probing = purpose == kForAProbe;
  const int markError = markFolder(marker, probing ? kProbeMark : kLaunchMark);
  if (markError != 0) {
    closeIfOpen(&marker);
    *err = cannotLock(folder, markError);
    return false;
  }
  // Inherited by every program of the launch, on purpose: the folder stays
  // locked until the last of them has ended. A probe's is its own.
  int fd = openFolder(folder, probing ? O_CLOEXEC : 0);
  if (fd < 0) {
    const int error = errno;
    closeIfOpen(&marker);
    *err = cannotOpen(folder, error);
    return false;
  }
  LockHolder found = LockHolder::kNobody;
  bool askedAgain = false;
  for (long waited = 0;; waited += kProbeStepMs) {
    const int result =
        retryInterrupted([&] { return flock(fd, LOCK_EX | LOCK_NB); });
    const int error = result == 0 ? 0 : errno;
    if (error != 0 && error != EWOULDBLOCK) {
      closeIfOpen(&fd);
      closeIfOpen(&marker);
      *err = cannotLock(folder, error);
      return false;
    }
    const bool launcher = anotherMarks(marker, kLaunchMark);
    if (error == 0) {
      // A launcher that marked the folder after the look above, and is
      // taking the lock now, finds it taken and lets go at once.
      if (!launcher) break;
      if (probing || waited >= kProbeMomentMs) {
        found = LockHolder::kALauncher;
        break;
      }
    } else if (launcher) {
      found = LockHolder::kALauncher;
      break;
    } else if (!anotherMarks(marker, kProbeMark)) {
      // No launcher and no probe: the programs of an earlier launch. A
      // launcher that let go between the lock and the look is asked once
      // more; it gave the lock back before its mark.
      if (askedAgain) {
        found = LockHolder::kProgramsOfAnEarlierLaunch;
        break;
      }
      askedAgain = true;
      continue;
    } else if (waited >= kProbeMomentMs) {
      found = LockHolder::kProgramsOfAnEarlierLaunch;
      break;
    }
    pauseOneStep();
  }
  if (found == LockHolder::kNobody) {
    lockFd_ = fd;
    markerFd_ = marker;
  } else {
    closeIfOpen(&fd);
    closeIfOpen(&marker);
  }
  *holder = found;
  return true;
}

// A program that released the lock it inherited no longer keeps the next
// launch out once it outlives a killed launcher; the launcher's own mark,
// which no program can release, keeps the folder while it runs.
bool LaunchLock::inheritedLockHeld() const {
  if (lockFd_ < 0) return false;
  // A shared lock on another description of the folder, the mark's, is
  // refused as long as the launch's own exclusive one is held; it is given
  // back at once, and the mark, a lock of another kind, stays.
  const int result =
      retryInterrupted([&] { return flock(markerFd_, LOCK_SH | LOCK_NB); });
  // What cannot be asked is not taken for a loss.
  if (result != 0) return true;
  flock(markerFd_, LOCK_UN);
  return false;
}

bool LaunchLock::probe(const char* configFile, LockHolder* holder,
                       std::string* err) {
  LaunchLock lock;
  return lock.take(configFile, holder, err, kForAProbe);
}
