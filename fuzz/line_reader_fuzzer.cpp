// The line reader under both readers, on arbitrary file bytes: the lines it
// hands on must be the file's lines whatever the size of its read blocks,
// so that lines, CR LF breaks and long lines that straddle two blocks are
// cut as they are within one. The first byte picks a small block size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "config/line_reader.h"
#include "fuzz/fuzz_support.h"

namespace {

const fuzz::ScratchFile& scratch() {
  static const fuzz::ScratchFile file;
  return file;
}

std::vector<std::string> readAll(const char* path, std::size_t blockSize) {
  std::vector<std::string> lines;
  LineReader reader(path, blockSize);
  Line line;
  while (reader.readLine(&line)) {
    FUZZ_CHECK(*line.text.end == '\0', "a line has no terminator");
    FUZZ_CHECK(line.text.size() <= kMaxLineLength, "a line is too long");
    FUZZ_CHECK(std::memchr(line.text.begin, '\0', line.text.size()) == nullptr,
               "a line's text holds a NUL");
    lines.emplace_back(line.text.begin, line.text.end);
  }
  // A finished reader stays finished.
  FUZZ_CHECK(!reader.readLine(&line), "a line follows the end of the file");
  // An opened file has a line at least, if only the empty one.
  FUZZ_CHECK(
      lines.empty() == (reader.status().outcome == ReadStatus::kCannotOpen),
      "the lines and the read status disagree");
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FUZZ_CHECK(readAll("/nonexistent/ambershore/Ambershore.ini", 16).empty(),
             "a missing file gives lines");
  FUZZ_CHECK(readAll("", 16).empty(), "an empty path gives lines");
  FUZZ_CHECK(readAll(nullptr, 16).empty(), "a null path gives lines");
  scratch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  scratch().write(data, size);
  const std::vector<std::string> wanted = fuzz::fileLines(bytes);
  FUZZ_CHECK(readAll(scratch().path(), kDefaultReadBlockSize) == wanted,
             "the lines differ from the file's");
  FUZZ_CHECK(
      LineReader(scratch().path()).status().outcome == ReadStatus::kWhole,
      "a file that opens is not read whole");
  const std::size_t smallBlock = size > 0 ? 1 + data[0] % 64 : 1;
  FUZZ_CHECK(readAll(scratch().path(), smallBlock) == wanted,
             "small read blocks cut other lines");
  return 0;
}
