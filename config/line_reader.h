// Reads the configuration file line by line into a 256-byte line buffer.
#ifndef AMBERSHORE_CONFIG_LINE_READER_H_
#define AMBERSHORE_CONFIG_LINE_READER_H_

#include <cstddef>
#include <cstdio>
#include <memory>

#include "config/read_status.h"

// A line buffer holds at most 255 characters and a NUL.
constexpr std::size_t kLineBufferSize = 256;
constexpr std::size_t kMaxLineLength = kLineBufferSize - 1;

// The file is read through one large block so that a line costs one memchr
// rather than a stdio call per character.
constexpr std::size_t kDefaultReadBlockSize = 64 * 1024;

// Splits a file into lines:
// - a line ends at LF; a CR directly before that LF belongs to the line
//   break, a CR anywhere else is an ordinary character;
// - a line longer than 255 characters gives its first 255, and the rest of
//   it, up to and including its LF, is skipped;
// - after a final LF, and for an empty file, one empty line follows; a file
//   that ends without LF ends with its last line;
// - a file that cannot be opened gives no line, and a read error ends the
//   file after the bytes read before it; status() tells either apart from
//   an end.
// Every other byte, NUL included, is stored as it was read, so users of the
// buffer see the line's text up to its first NUL.
class LineReader {
 public:
  // A null or empty |path| opens nothing. |blockSize| below 1 is taken as 1.
  explicit LineReader(const char* path,
                      std::size_t blockSize = kDefaultReadBlockSize);
  // Reads |file|, which it owns from then on; null stands for a file that
  // could not be opened, errno telling why.
  LineReader(std::FILE* file, std::size_t blockSize);

  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Stores the next line and a NUL in |input|; false, with |input| left
  // alone, when the file has no more lines.
  bool readLine(char (&input)[kLineBufferSize]);

  // Whether the file was opened, and read to its end without an error.
  const ReadStatus& status() const { return status_; }

  // Whether the line that readLine stored last was longer than 255
  // characters, so that only its first 255 were stored.
  bool lastLineCut() const { return lastLineCut_; }

 private:
  // Reads the next block; false at the end of the file or on an error.
  bool refill();

  // readLine for a line that does not lie whole in the block or is too
  // long to store whole. Apart, so that the common line's way stays short.
  bool readLineSlowly(char (&input)[kLineBufferSize]);

  // The file is only read, so closing it can lose nothing.
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  std::unique_ptr<std::FILE, FileCloser> file_;
  std::size_t blockSize_;
  std::unique_ptr<char[]> block_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  bool finished_ = false;
  bool drained_ = false;  // a short read: nothing more to fetch
  bool lastLineCut_ = false;
  ReadStatus status_;
};

#endif  // AMBERSHORE_CONFIG_LINE_READER_H_
