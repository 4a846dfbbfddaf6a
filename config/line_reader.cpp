/*
 * Opens the file, fills the block that the inline readLine cuts lines from, and words the outcome
 * for messages. Both constructors end in start(), which either readies the block or marks the
 * reader finished before its first line. refill() moves the bytes in the block, so a pointer
 * handed out earlier is stale after it.
 */
#include "config/line_reader.h"

#include <cerrno>
#include <cstring>

LineReader::LineReader(const char* path, std::size_t blockSize)
    : blockSize_(blockSize < 1 ? 1 : blockSize) {
  ReadStatus opened;
  file_.reset(openRegularFile(path, &opened));
  start(opened);
}

LineReader::LineReader(std::FILE* file, std::size_t blockSize)
    : file_(file), blockSize_(blockSize < 1 ? 1 : blockSize) {
  start(file_ == nullptr ? ReadStatus{ReadStatus::kCannotOpen, errno}
                         : ReadStatus());
}

void LineReader::start(const ReadStatus& opened) {
  if (file_ == nullptr) {
    status_ = opened;
    finished_ = true;
    return;
  }
  // Blocks go straight from the file into block_; stdio's own buffer would
  // only copy them once more.
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  // readLine refills with at most kLineBufferSize bytes left over, or with none while skipping, so
  // these and a full read fit; the last byte takes the NUL when the text ends at end_.
  block_.reset(new char[kLineBufferSize + blockSize_ + 1]);
}

bool LineReader::refill() {
  if (drained_) return false;
  const std::size_t rest = end_ - position_;
  std::memmove(block_.get(), block_.get() + position_, rest);
  position_ = 0;
  // Cleared so that a failing read that sets no errno is reported as EIO, not with an older error.
  errno = 0;
  const std::size_t got =
      std::fread(block_.get() + rest, 1, blockSize_, file_.get());
  end_ = rest + got;
  if (got < blockSize_) {
    // fread gives less only at the end of the file or on an error, which
    // must not pass for the end.
    drained_ = true;
    if (std::ferror(file_.get()))
      status_ = {ReadStatus::kReadError, errno != 0 ? errno : EIO};
  }
  // The move shifted the offsets, so the old nul_ no longer holds.
  nul_ = nulFrom(0);
  return got > 0;
}

std::size_t LineReader::nulFrom(std::size_t from) const {
  const void* nul = std::memchr(block_.get() + from, '\0', end_ - from);
  return nul == nullptr ? end_
                        : static_cast<std::size_t>(
                              static_cast<const char*>(nul) - block_.get());
}

std::string describeReadStatus(const char* path, const ReadStatus& status) {
  const char* what = nullptr;
  switch (status.outcome) {
    case ReadStatus::kWhole:
      return std::string();
    case ReadStatus::kCannotOpen:
      what = ": cannot open: ";
      break;
    case ReadStatus::kReadError:
      what = ": read error: ";
      break;
    case ReadStatus::kNotRegular:
      return std::string(path != nullptr ? path : "") + ": not a regular file";
  }
  return std::string(path != nullptr ? path : "") + what +
         std::strerror(status.error);
}
