#include "platform/aside_guard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

AsideGuard::~AsideGuard() { release(); }

SystemError AsideGuard::watch(const std::string& name) {
  release();
  watching_ = false;
  // The file stays open while it is watched, so that its inode cannot be
  // freed and given to a file that takes its place: a replacement always
  // has another inode. One that cannot be read is watched by its entry.
  const int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  struct stat info;
  if (fd >= 0 ? fstat(fd, &info) != 0 : lstat(name.c_str(), &info) != 0) {
    const SystemError error = errno;
    if (fd >= 0) close(fd);
    return error;
  }
  fd_ = fd;
  name_ = name;
  device_ = static_cast<std::uint64_t>(info.st_dev);
  file_ = static_cast<std::uint64_t>(info.st_ino);
  // Every write, truncation or change of mode moves the change time, which
  // no program can set back.
  stamp_ = static_cast<std::uint64_t>(info.st_ctim.tv_sec);
  stampFraction_ = static_cast<std::uint64_t>(info.st_ctim.tv_nsec);
  size_ = static_cast<std::uint64_t>(info.st_size);
  watching_ = true;
  return 0;
}

AsideCheck AsideGuard::check() const {
  AsideCheck result;
  if (!watching_) {
    result.state = AsideState::kGone;
    return result;
  }
  struct stat info;
  if (lstat(name_.c_str(), &info) != 0) {
    const SystemError error = errno;
    result.state = error == ENOENT ? AsideState::kGone : AsideState::kUnknown;
    result.error = error == ENOENT ? 0 : error;
    return result;
  }
  // The watched file is a regular one: anything else is another entry.
  if (static_cast<std::uint64_t>(info.st_dev) != device_ ||
      static_cast<std::uint64_t>(info.st_ino) != file_ ||
      !S_ISREG(info.st_mode)) {
    result.state = AsideState::kReplaced;
  } else if (static_cast<std::uint64_t>(info.st_ctim.tv_sec) != stamp_ ||
             static_cast<std::uint64_t>(info.st_ctim.tv_nsec) !=
                 stampFraction_ ||
             static_cast<std::uint64_t>(info.st_size) != size_) {
    result.state = AsideState::kChanged;
  }
  return result;
}

// The note is kept; only the descriptor goes. Nothing on POSIX keeps
// another program from the file.
void AsideGuard::release() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

bool currentFolderRemoved() {
  struct stat info;
  // A folder that cannot even be looked at is no longer the game's folder
  // for the clean-up either.
  return stat(".", &info) != 0 || info.st_nlink == 0;
}
