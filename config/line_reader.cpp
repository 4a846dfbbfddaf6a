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
  block_.reset(new char[blockSize_]);
}

bool LineReader::refill() {
  position_ = 0;
  end_ = 0;
  if (drained_) return false;
  errno = 0;
  end_ = std::fread(block_.get(), 1, blockSize_, file_.get());
  if (end_ < blockSize_) {
    // fread gives less only at the end of the file or on an error, which
    // must not pass for the end.
    drained_ = true;
    if (std::ferror(file_.get()))
      status_ = {ReadStatus::kReadError, errno != 0 ? errno : EIO};
  }
  return end_ > 0;
}

bool LineReader::readLine(char (&input)[kLineBufferSize]) {
  if (finished_) return false;
  // Nearly every line lies whole in the block and is short enough to store
  // whole: one memchr, one copy. Any other line is read by readLineSlowly,
  // from the same position.
  if (position_ < end_) {
    const char* start = block_.get() + position_;
    const char* lineFeed =
        static_cast<const char*>(std::memchr(start, '\n', end_ - position_));
    if (lineFeed != nullptr) {
      std::size_t length = static_cast<std::size_t>(lineFeed - start);
      if (length > 0 && lineFeed[-1] == '\r') --length;
      if (length <= kMaxLineLength) {
        std::memcpy(input, start, length);
        input[length] = '\0';
        position_ += static_cast<std::size_t>(lineFeed - start) + 1;
        lastLineCut_ = false;
        return true;
      }
    }
  }
  return readLineSlowly(input);
}

bool LineReader::readLineSlowly(char (&input)[kLineBufferSize]) {
  // The line's raw length counts every byte before its LF, the CR of a
  // CR LF included, however long the line; only the first 255 are stored.
  std::size_t rawLength = 0;
  char lastByte = '\0';
  bool endedByLineFeed = false;
  for (;;) {
    if (position_ == end_ && !refill()) {
      finished_ = true;
      break;
    }
    const char* start = block_.get() + position_;
    std::size_t available = end_ - position_;
    const char* lineFeed =
        static_cast<const char*>(std::memchr(start, '\n', available));
    std::size_t chunk = lineFeed != nullptr
                            ? static_cast<std::size_t>(lineFeed - start)
                            : available;
    if (chunk > 0) {
      if (rawLength < kMaxLineLength) {
        std::size_t room = kMaxLineLength - rawLength;
        std::memcpy(input + rawLength, start, chunk < room ? chunk : room);
      }
      rawLength += chunk;
      lastByte = start[chunk - 1];
    }
    position_ += chunk;
    if (lineFeed != nullptr) {
      ++position_;
      endedByLineFeed = true;
      break;
    }
  }
  std::size_t length = rawLength;
  if (endedByLineFeed && length > 0 && lastByte == '\r') --length;
  lastLineCut_ = length > kMaxLineLength;
  if (lastLineCut_) length = kMaxLineLength;
  input[length] = '\0';
  return true;
}
