#include "config/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/retry_interrupted.h"

namespace {

std::FILE* fail(int fd, ReadStatus::Outcome outcome, int error,
                ReadStatus* status) {
  // Only opened for reading: closing it can lose nothing.
  if (fd >= 0) close(fd);
  *status = {outcome, error};
  return nullptr;
}

}  // namespace

// Only a regular file is a catalogue: a FIFO would block the open, a device
// such as /dev/zero would never end, and a folder is no file.
std::FILE* openRegularFile(const char* path, ReadStatus* status) {
  if (path == nullptr || path[0] == '\0')
    return fail(-1, ReadStatus::kCannotOpen, ENOENT, status);
  // Without blocking, so that a FIFO with no writer does not hold the open;
  // what it is comes from the descriptor itself, never from a second look
  // at the path.
  const int fd = retryInterrupted(
      [&] { return open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
  if (fd < 0) return fail(fd, ReadStatus::kCannotOpen, errno, status);
  struct stat info;
  if (fstat(fd, &info) != 0)
    return fail(fd, ReadStatus::kCannotOpen, errno, status);
  if (!S_ISREG(info.st_mode))
    return fail(fd, ReadStatus::kNotRegular, 0, status);
  // A regular file never blocks, but reads of it are ordinary ones again.
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    return fail(fd, ReadStatus::kCannotOpen, errno, status);
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) return fail(fd, ReadStatus::kCannotOpen, errno, status);
  *status = ReadStatus();
  return file;
}
