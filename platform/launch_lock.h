// One launch per game folder at a time: two launches in one folder would
// interleave their renames and deletions and lose the game's demo files.
//
// The lock is one that the operating system releases however the process
// ends, so a killed launcher never blocks the next launch, and it leaves no
// file behind. On POSIX it is an flock() on the game folder itself, on a
// descriptor of the folder, so that whatever happens to the configuration
// file meanwhile changes nothing; programs that the launcher starts do not
// inherit it. On Windows it is a named mutex in the namespace that every
// session of the machine shares, keyed by the folder's identity (its
// volume's serial number and its file ID), so that every path to the
// folder names one lock; its handle is not inherited either.
#ifndef AMBERSHORE_PLATFORM_LAUNCH_LOCK_H_
#define AMBERSHORE_PLATFORM_LAUNCH_LOCK_H_

#include <string>

class LaunchLock {
 public:
  enum Outcome {
    kTaken,        // this launch holds the lock
    kBusy,         // another launch in the same folder holds it
    kUnavailable,  // it could not be taken for another reason
  };

  LaunchLock() = default;
  // Gives the lock back, when it is held.
  ~LaunchLock();
  LaunchLock(const LaunchLock&) = delete;
  LaunchLock& operator=(const LaunchLock&) = delete;

  // Tries, without waiting, to take the lock of the folder that holds
  // |configFile|. On kUnavailable, |problem| says why, as a line without
  // its line end.
  Outcome take(const char* configFile, std::string* problem);

 private:
#ifdef _WIN32
  void* mutex_ = nullptr;
#else
  int fd_ = -1;
#endif
};

#endif  // AMBERSHORE_PLATFORM_LAUNCH_LOCK_H_
