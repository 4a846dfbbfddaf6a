#include "config/line_reader.h"

#include <cerrno>
#include <cstring>

namespace {

std::FILE* openForReading(const char* path) {
  if (path == nullptr || path[0] == '\0') {
    errno = ENOENT;
    return nullptr;
  }
  return std::fopen(path, "rb");
}

}  // namespace

LineReader::LineReader(const char* path, std::size_t blockSize)
    : LineReader(openForReading(path), blockSize) {}

LineReader::LineReader(std::FILE* file, std::size_t blockSize)
    : file_(file), blockSize_(blockSize < 1 ? 1 : blockSize) {
  if (file_ == nullptr) {
    status_ = {ReadStatus::kCannotOpen, errno};
    finished_ = true;
    return;
  }
  // Blocks go straight from the file into block_; stdio's own buffer would
  // only copy them once more.
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  block_.reset(new char[kLineBufferSize + blockSize_ + 1]);
}

bool LineReader::refill() {
  if (drained_) return false;
  const std::size_t rest = end_ - position_;
  std::memmove(block_.get(), block_.get() + position_, rest);
  position_ = 0;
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
  nul_ = nulFrom(0);
  return got > 0;
}

std::size_t LineReader::nulFrom(std::size_t from) const {
  const void* nul = std::memchr(block_.get() + from, '\0', end_ - from);
  return nul == nullptr ? end_
                        : static_cast<std::size_t>(
                              static_cast<const char*>(nul) - block_.get());
}

bool LineReader::readLine(Line* line) {
  if (finished_) return false;
  // The line's bytes from position_ on, up to its LF or the end of the
  // file, or as far as they are kept of a line that is cut.
  std::size_t rawLength;
  bool endedByLineFeed = false;
  for (;;) {
    const char* start = block_.get() + position_;
    const std::size_t available = end_ - position_;
    const char* lineFeed =
        static_cast<const char*>(std::memchr(start, '\n', available));
    if (skipping_) {
      // The rest of a cut line, up to and including its LF, is no line.
      skipping_ = lineFeed == nullptr;
      position_ =
          skipping_
              ? end_
              : position_ + static_cast<std::size_t>(lineFeed - start) + 1;
      if (skipping_ && !refill()) {
        finished_ = true;
        return false;
      }
      continue;
    }
    if (lineFeed != nullptr) {
      rawLength = static_cast<std::size_t>(lineFeed - start);
      endedByLineFeed = true;
      break;
    }
    if (drained_) {
      // The file ends here, and so does its last line.
      rawLength = available;
      finished_ = true;
      break;
    }
    if (available > kLineBufferSize) {
      // No LF in the first 257 bytes: the line is cut whatever follows, and
      // its rest, which may go on for blocks, is skipped on the next call.
      rawLength = kLineBufferSize;
      skipping_ = true;
      break;
    }
    // The line goes on in the next block. A file that ended exactly at the
    // last block's end ends with the bytes left here.
    refill();
  }
  char* start = block_.get() + position_;
  std::size_t length = rawLength;
  if (endedByLineFeed && length > 0 && start[length - 1] == '\r') --length;
  line->cut = length > kMaxLineLength;
  if (line->cut) length = kMaxLineLength;
  if (nul_ < position_) nul_ = nulFrom(position_);
  // The first NUL of the block ends the text of the line that holds it.
  std::size_t textLength = length;
  if (nul_ < position_ + length) textLength = nul_ - position_;
  // The byte after the text is part of the line break, of the skipped rest
  // of a cut line, or the one behind the block.
  start[textLength] = '\0';
  line->text = {start, start + textLength};
  position_ += rawLength + (endedByLineFeed ? 1 : 0);
  return true;
}
