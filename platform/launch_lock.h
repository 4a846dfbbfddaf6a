// One launch per game folder at a time: two launches in one folder would
// interleave their renames and deletions and lose the game's demo files.
//
// The lock is one that the operating system releases however the process
// ends, so a killed launcher never blocks the next launch for long, and it
// leaves no file behind. Every launch in a folder locks the same object,
// or does not launch: there is no fallback.
#ifndef AMBERSHORE_PLATFORM_LAUNCH_LOCK_H_
#define AMBERSHORE_PLATFORM_LAUNCH_LOCK_H_

#include <string>

// How long take() waits for a lock that a probe may hold: far longer than
// a probe holds it, far shorter than anything a player would notice.
constexpr long kProbeMomentMs = 250;

// Who holds a game folder's lock, as take() and probe() find it.
enum class LockHolder {
  kNobody,     // the folder is free (after take(), this launch holds it)
  kALauncher,  // another launcher in the same folder
  // No launcher, but a program that an earlier launch started still runs
  // (Linux only).
  kProgramsOfAnEarlierLaunch,
};

class LaunchLock {
 public:
  LaunchLock() = default;
  // Gives the lock back, when it is held.
  ~LaunchLock();
  LaunchLock(const LaunchLock&) = delete;
  LaunchLock& operator=(const LaunchLock&) = delete;

  // Who takes the lock: a launch (or a restore), or a probe, which holds it
  // for a moment only.
  enum Purpose {
    kForALaunch,
    kForAProbe,
  };

  // Takes the lock of the folder that holds |configFile|: true, with
  // |*holder| kNobody when this launch now holds it (a lock already held
  // gives that at once), or with who else holds the folder. A folder that
  // another launcher holds is refused at once; only a probe's moment
  // (kProbeMomentMs) is waited for. False, with why in |*err|, when the
  // lock cannot be taken or asked for (a folder that cannot be opened, a
  // file system without locks); nothing may be launched then.
  bool take(const char* configFile, LockHolder* holder, std::string* err,
            Purpose purpose = kForALaunch);

  // Whether the lock that the launch's programs inherit (Linux), which any
  // of them can release, is still held as take() left it. On Windows, where
  // no program holds the lock, true while it is held.
  bool inheritedLockHeld() const;

  // What take() would give now for the folder that holds |configFile|,
  // holding nothing afterwards. It takes the lock for a moment, which a
  // launch that starts meanwhile waits out.
  static bool probe(const char* configFile, LockHolder* holder,
                    std::string* err);

 private:
#ifdef _WIN32
  void* mutex_ = nullptr;
  void* probeMutex_ = nullptr;  // held by a probe during its moment
#else
  int lockFd_ = -1;    // bears the flock(); inherited by the programs
  int markerFd_ = -1;  // bears the launcher's own lock; close-on-exec
#endif
};

#endif  // AMBERSHORE_PLATFORM_LAUNCH_LOCK_H_
