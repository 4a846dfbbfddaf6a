#include "platform/aside_guard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/retry_interrupted.h"

namespace {

FileNote noteOf(const struct stat& info) {
  FileNote note;
  note.device = static_cast<std::uint64_t>(info.st_dev);
  note.file = static_cast<std::uint64_t>(info.st_ino);
  // Every write, truncation or change of mode moves the change time, which
  // no program can set back.
  note.stamp = static_cast<std::uint64_t>(info.st_ctim.tv_sec);
  note.stampFraction = static_cast<std::uint64_t>(info.st_ctim.tv_nsec);
  note.size = static_cast<std::uint64_t>(info.st_size);
  note.regular = S_ISREG(info.st_mode);
  return note;
}

}  // namespace

SystemError AsideGuard::hold(const std::string& name, FileNote* note) {
  // The file stays open while it is watched, so that its inode cannot be
  // freed and given to a file that takes its place: a replacement always
  // has another inode. One that cannot be read is watched by its entry.
  // Without blocking: a FIFO would wait for a writer that never comes.
  const int fd = retryInterrupted([&] {
    return open(name.c_str(),
                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  });
  struct stat info;
  if (fd >= 0 ? fstat(fd, &info) != 0 : lstat(name.c_str(), &info) != 0) {
    const SystemError error = errno;
    if (fd >= 0) close(fd);
    return error;
  }
  *note = noteOf(info);
  if (!note->regular) {
    if (fd >= 0) close(fd);
    return 0;
  }
  fd_ = fd;
  return 0;
}

SystemError noteEntry(const std::string& name, FileNote* note) {
  struct stat info;
  if (lstat(name.c_str(), &info) != 0)
    return errno == ENOENT ? kNoSuchEntry : errno;
  *note = noteOf(info);
  return 0;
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
