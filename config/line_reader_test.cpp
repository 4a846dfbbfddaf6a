/*
 * Checks the line rules by writing contents to temporary files, reading them back with several
 * block sizes and comparing texts and cut flags with tables. Further tests place lines across the
 * end of a block, compare block sizes on pseudo-random content, and follow a failure from the
 * reader through readSection and readModifications to its message. Failures come from missing
 * paths, files that are not regular, and, where the platform has them, a memory file and a stream
 * that breaks off at a chosen byte.
 */
#include "config/line_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "config/readers.h"
#include "config/test_temp_file.h"

namespace {

using Lines = std::vector<std::string>;

// Every line the reader gives, each as the text its consumers see (up to
// the first NUL).
Lines readAll(const char* path, std::size_t blockSize) {
  LineReader reader(path, blockSize);
  Lines lines;
  Line line;
  while (reader.readLine(&line)) {
    // The text ends with a NUL, as a NUL-terminated line would.
    EXPECT_EQ(*line.text.end, '\0');
    // Copied at once, because the next readLine may move or overwrite the bytes that the range
    // points to.
    lines.emplace_back(line.text.begin, line.text.end);
  }
  return lines;
}

// Takes the size because the texts hold NULs, at which a string built from the pointer alone would
// stop: "ab\0cd\nx" needs its 7 bytes counted.
std::string bytes(const char* text, std::size_t size) {
  return std::string(text, size);
}

// Small blocks put every line break and every CR on a block boundary.
const std::size_t kBlockSizes[] = {1, 2, 3, 7, kDefaultReadBlockSize};

// A file and what the reader should make of it.
template <typename Expected>
struct FileCase {
  const char* what;
  std::string file;
  // The texts of the lines in one table, their cut flags in the other.
  Expected expected;
};

// Lines just short of the limit, and at it.
const std::string kA254(254, 'a');
const std::string kA255(255, 'a');

TEST(LineReader, SplitsLinesByTheFileRules) {
  // The cases around the limit show why the reader waits for 257 bytes without LF before it cuts.
  // With 255 characters and CR LF, 256 bytes stand before the LF, and the last of them is the CR
  // that goes, so the line is whole. With one more character in front of that CR, 256 characters
  // remain and the line is cut to 255.
  const FileCase<Lines> cases[] = {
      {"empty file", "", {""}},
      {"no final LF", "a", {"a"}},
      {"final LF gives one more empty line", "a\n", {"a", ""}},
      {"last line without LF", "a\nb", {"a", "b"}},
      {"empty lines", "\n\n", {"", "", ""}},
      {"CR LF", "a\r\nb\r\n", {"a", "b", ""}},
      {"CR LF alone", "\r\n", {"", ""}},
      {"CR inside a line", "a\rb\n", {"a\rb", ""}},
      {"CR at the end of the file", "a\r", {"a\r"}},
      {"only the CR before LF goes", "a\r\r\n", {"a\r", ""}},
      {"LF CR", "a\n\rb", {"a", "\rb"}},
      {"NUL ends the text", bytes("ab\0cd\nx", 7), {"ab", "x"}},
      {"NUL first", bytes("\0z\n", 3), {"", ""}},
      {"byte-order mark kept",
       "\xEF\xBB\xBF[Settings]\n",
       {"\xEF\xBB\xBF[Settings]", ""}},
      {"high bytes kept", "\xC9\xFF\x80\n", {"\xC9\xFF\x80", ""}},
      {"255 characters", kA255 + "\nb", {kA255, "b"}},
      {"255 characters and CR LF", kA255 + "\r\nb", {kA255, "b"}},
      {"255 characters and CR as a character",
       kA254 + "\r\r\nb",
       {kA254 + "\r", "b"}},
      {"256 characters", kA255 + "z\nnext\n", {kA255, "next", ""}},
      {"256 characters and CR LF", kA255 + "z\r\nnext", {kA255, "next"}},
      {"256 characters, the last a CR", kA255 + "\r\r\nnext", {kA255, "next"}},
      {"long last line without LF", kA255 + "zz", {kA255}},
      {"long line ending the file with LF", kA255 + "zz\n", {kA255, ""}},
      {"very long line", std::string(100000, 'a') + "\nend", {kA255, "end"}},
      {"a long line that is not the first",
       "a\nb\n" + kA255 + "zzz\nc\n" + kA255 + "z\r\nd",
       {"a", "b", kA255, "c", kA255, "d"}},
      {"rest of a long line is no line",
       kA255 + "X: y\n[S]\nend",
       {kA255, "[S]", "end"}},
  };
  for (const FileCase<Lines>& c : cases) {
    TempFile file(c.file);
    // One file serves all block sizes, so a mismatch at a single size points to the handling of
    // block ends rather than to the rule itself.
    for (std::size_t blockSize : kBlockSizes)
      EXPECT_EQ(readAll(file.path(), blockSize), c.expected)
          << c.what << ", block size " << blockSize;
  }
}

// The flag counts characters after the CR of a line break is taken off: 254 characters, a CR and
// CR LF leave 255, which is not cut. It belongs to one line alone, so the empty line after a long
// line's LF is false again. A long last line without LF gives one entry, since its skipped rest
// must not turn into another line.
TEST(LineReader, TellsWhetherTheLastLineWasCut) {
  // For each line, whether it was cut.
  const FileCase<std::vector<bool>> cases[] = {
      {"short lines", "a\nb", {false, false}},
      {"255 characters", kA255 + "\nb", {false, false}},
      {"255 characters and CR LF", kA255 + "\r\n", {false, false}},
      {"254 characters and a CR as a character",
       kA254 + "\r\r\n",
       {false, false}},
      {"256 characters", kA255 + "z\nnext", {true, false}},
      {"256 characters, the last a CR", kA255 + "\r\r\nnext", {true, false}},
      {"long last line without LF", kA255 + "zz", {true}},
      {"long line ending the file with LF", kA255 + "zz\n", {true, false}},
  };
  for (const FileCase<std::vector<bool>>& c : cases) {
    TempFile file(c.file);
    for (std::size_t blockSize : kBlockSizes) {
      LineReader reader(file.path(), blockSize);
      Line line;
      std::vector<bool> cut;
      while (reader.readLine(&line)) cut.push_back(line.cut);
      EXPECT_EQ(cut, c.expected) << c.what << ", block size " << blockSize;
    }
  }
}

// Lines whose bytes lie on both sides of the end of the first block, or
// whose CR or LF is the block's last or next byte: every one must come out
// as it would from a block that holds it whole.
TEST(LineReader, LinesAcrossTheEndOfABlock) {
  // One character over the limit, the shortest line that is cut.
  const std::string kA256 = kA255 + "z";
  const struct {
    std::string line;  // with its line break
    std::string text;
    bool cut;
  } lines[] = {
      {"Name: a short one\r\n", "Name: a short one", false},
      {kA255 + "\r\n", kA255, false},
      {kA254 + "\r\r\n", kA254 + "\r", false},
      {kA256 + "\n", kA255, true},
      {kA256 + "\r\n", kA255, true},
      {std::string(300, 'b') + "\n", std::string(255, 'b'), true},
      {std::string(70000, 'c') + "\n", std::string(255, 'c'), true},
      {bytes("ab\0cd\n", 6), "ab", false},
  };
  // The 70000 characters are more than a whole block, so skipping the rest of that line has to
  // carry on through further refills.
  for (const auto& l : lines) {
    // How many bytes of the line lie in the first block. For 255 characters and CR LF, 257 bytes
    // in all, 255 ends the block before the CR, 256 between CR and LF, and 257 directly after the
    // LF.
    for (std::size_t before :
         {std::size_t{1}, std::size_t{2}, std::size_t{10}, std::size_t{200},
          std::size_t{254}, std::size_t{255}, std::size_t{256},
          std::size_t{257}, std::size_t{300}}) {
      // Further ahead, the line and more than one byte behind it would lie inside the first block,
      // and nothing would be tested at its end. The 6 bytes of the line with a NUL run only with 1
      // and 2.
      if (before > l.line.size() + 1) continue;
      // Short lines up to |before| bytes ahead of the block's end; the
      // first of them takes up what the others do not fill.
      const std::size_t start = kDefaultReadBlockSize - before;
      std::string file;
      Lines expected;
      std::vector<bool> cut;
      const std::string filler = "k: v\n";
      // One filler fewer than would fit leaves room for the first line, which comes to 4 to 8
      // characters. With 10 bytes before the end, start is 65526: 13104 fillers take 65520 bytes,
      // and 5 characters and an LF take the other 6.
      const std::size_t fillers = start / filler.size() - 1;
      const std::string first(start - fillers * filler.size() - 1, 'f');
      file = first + "\n";
      expected.push_back(first);
      for (std::size_t i = 0; i < fillers; ++i) {
        file += filler;
        expected.push_back("k: v");
      }
      cut.assign(expected.size(), false);
      // Were the sum off, the line would miss the block's end and the case would pass without
      // testing it.
      ASSERT_EQ(file.size(), start);
      // The text behind the line shows whether the reader resumed at the right byte: a lost or a
      // surplus byte would change "next".
      file += l.line + "next";
      expected.insert(expected.end(), {l.text, "next"});
      cut.insert(cut.end(), {l.cut, false});
      TempFile written(file);
      LineReader reader(written.path());
      Lines got;
      std::vector<bool> gotCut;
      Line line;
      while (reader.readLine(&line)) {
        got.emplace_back(line.text.begin, line.text.end);
        gotCut.push_back(line.cut);
      }
      EXPECT_EQ(got, expected) << l.text.size() << " characters, " << before
                               << " bytes before the end of the block";
      EXPECT_EQ(gotCut, cut) << l.text.size() << " characters, " << before
                             << " bytes before the end of the block";
    }
  }
}

// No file gives no line at all, unlike an empty file, which gives one empty line. The reader is
// finished from the start, so readLine returns before it touches the block, which was never
// allocated.
TEST(LineReader, NoLineWithoutAFile) {
  EXPECT_EQ(readAll(nullptr, kDefaultReadBlockSize), Lines());
  EXPECT_EQ(readAll("", kDefaultReadBlockSize), Lines());
  std::string missing = ::testing::TempDir() + "no such folder/none.ini";
  EXPECT_EQ(readAll(missing.c_str(), kDefaultReadBlockSize), Lines());
}

TEST(LineReader, StaysAtTheEndAndLeavesTheBufferAlone) {
  TempFile file("only");
  LineReader reader(file.path());
  Line line;
  ASSERT_TRUE(reader.readLine(&line));
  EXPECT_EQ(std::string(line.text.begin, line.text.end), "only");
  // Keeps the two pointers for comparison, not the characters. The second failing call below shows
  // that the end is lasting.
  const Line last = line;
  EXPECT_FALSE(reader.readLine(&line));
  EXPECT_FALSE(reader.readLine(&line));
  EXPECT_EQ(line.text.begin, last.text.begin);
  EXPECT_EQ(line.text.end, last.text.end);
}

TEST(LineReader, BlockSizeDoesNotChangeTheLines) {
  // Lines of every length up to well beyond the limit, with CR, CR LF and
  // NUL in all places, across many block boundaries.
  std::mt19937 random(20240601);
  // Picks run from 0 to 63 and the first 8 select from here, so about one character in eight is
  // special and one in 64 is an LF. Runs of several hundred characters without LF therefore still
  // occur.
  const char alphabet[] = {'a', 'b', ' ', '\r', '\n', '\0', ':', '['};
  std::string content;
  while (content.size() < 300000) {
    std::size_t length = random() % 600;
    for (std::size_t i = 0; i < length; ++i) {
      unsigned pick = random() % 64;
      content += pick < sizeof alphabet ? alphabet[pick] : 'x';
    }
    content += random() % 2 == 0 ? "\n" : "\r\n";
  }
  TempFile file(content);
  // The default size is only the yardstick: this test shows that the sizes agree, while the tables
  // above show that the lines are right.
  Lines expected = readAll(file.path(), kDefaultReadBlockSize);
  // Without this, readers that all gave nothing would agree as well.
  EXPECT_GT(expected.size(), 1000u);
  for (std::size_t blockSize :
       {std::size_t{1}, std::size_t{5}, std::size_t{255}, std::size_t{256},
        std::size_t{4096}})
    EXPECT_EQ(readAll(file.path(), blockSize), expected)
        << "block size " << blockSize;
  for (const std::string& line : expected)
    EXPECT_LE(line.size(), kMaxLineLength);
}

}  // namespace

namespace {

// The reason is taken from strerror here too, since its wording differs between systems.
TEST(DescribeReadStatus, NamesThePathTheFailureAndItsReason) {
  EXPECT_EQ(describeReadStatus("Ambershore.ini", ReadStatus()), "");
  EXPECT_EQ(
      describeReadStatus("Ambershore.ini", {ReadStatus::kCannotOpen, ENOENT}),
      std::string("Ambershore.ini: cannot open: ") + std::strerror(ENOENT));
  EXPECT_EQ(describeReadStatus("x/a.ini", {ReadStatus::kReadError, EIO}),
            std::string("x/a.ini: read error: ") + std::strerror(EIO));
}

TEST(ReadStatus, ReadersTellAMissingFileFromAWholeOne) {
  const std::string missing = ::testing::TempDir() + "no such folder/a.ini";
  TempFile whole("[Settings]\nMod Directory: m\n");
  std::ostringstream out;
  for (const char* path :
       {static_cast<const char*>(nullptr), "", missing.c_str(), whole.path()}) {
    // Compares pointers, not texts, which also lets the null path through without reading it.
    const ReadStatus::Outcome expected =
        path == whole.path() ? ReadStatus::kWhole : ReadStatus::kCannotOpen;
    // A null or empty path counts as a missing file and carries the same error number.
    const int error = path == whole.path() ? 0 : ENOENT;
    // Starts with values that no case expects, so a reader that left the status untouched would
    // fail the test.
    ReadStatus settings{ReadStatus::kReadError, -1};
    readSection(path, "Settings", AllowDuplicates::kNo, nullptr, &settings);
    EXPECT_EQ(settings.outcome, expected) << (path ? path : "null");
    EXPECT_EQ(settings.error, error) << (path ? path : "null");
    ReadStatus catalogue{ReadStatus::kReadError, -1};
    readModifications(path, "Modifications", out, nullptr, &catalogue);
    EXPECT_EQ(catalogue.outcome, expected) << (path ? path : "null");
    EXPECT_EQ(catalogue.error, error) << (path ? path : "null");
  }
  // Neither a missing file nor one without the wanted section may write to the output.
  EXPECT_EQ(out.str(), "");
}

#ifdef __linux__
// The process's own memory read from address 0, which no program maps: a
// regular file whose first read fails.
TEST(ReadStatus, ReadersReportAReadError) {
  const char* path = "/proc/self/mem";
  ReadStatus settings;
  // The fault comes before the first byte, yet LineReader still gives one empty line, as at the
  // end of an empty file. That line must not become an entry.
  EXPECT_EQ(
      readSection(path, nullptr, AllowDuplicates::kYes, nullptr, &settings)
          ->count(),
      0);
  EXPECT_EQ(settings.outcome, ReadStatus::kReadError);
  EXPECT_EQ(settings.error, EIO);
  std::ostringstream out;
  ReadStatus catalogue;
  readModifications(path, "Modifications", out, nullptr, &catalogue);
  EXPECT_EQ(catalogue.outcome, ReadStatus::kReadError);
  EXPECT_EQ(out.str(), "");
}
#endif

// Anything but a regular file is refused at once: a folder, a FIFO without
// a writer (whose open would wait for one), a device without an end, a
// device name.
TEST(ReadStatus, ReadersReadOnlyARegularFile) {
  const std::string folder = ::testing::TempDir();
  std::vector<std::string> paths = {folder};
#ifdef _WIN32
  paths.push_back("NUL");
#else
  // The process id keeps test runs at the same time apart, as mkfifo fails on a name that exists.
  const std::string fifo =
      folder + "read_status_test_fifo_" + std::to_string(getpid());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  paths.push_back(fifo);
  paths.push_back("/dev/zero");
#endif
  for (const std::string& path : paths) {
    ReadStatus settings;
    readSection(path.c_str(), nullptr, AllowDuplicates::kYes, nullptr,
                &settings);
    EXPECT_EQ(settings.outcome, ReadStatus::kNotRegular) << path;
    std::ostringstream out;
    ReadStatus catalogue;
    readModifications(path.c_str(), "Modifications", out, nullptr, &catalogue);
    EXPECT_EQ(catalogue.outcome, ReadStatus::kNotRegular) << path;
    // This outcome has no error number, so the message ends without a reason.
    EXPECT_EQ(describeReadStatus("Ambershore.ini", catalogue),
              "Ambershore.ini: not a regular file");
  }
#ifndef _WIN32
  // A FIFO left behind would make mkfifo fail in a later run that gets the same process id. The
  // checks in the loop do not end the test, so this line is reached even when they fail.
  std::remove(fifo.c_str());
#endif
}

#ifdef __GLIBC__
// A stream that gives the bytes of |text| up to |failAt| and then fails.
struct FailingSource {
  std::string text;
  // At most the size of |text|, because readFailing copies up to here without looking at the
  // text's end.
  std::size_t failAt;
  std::size_t position = 0;
};

// The read function of a stream made by fopencookie: it returns the number of bytes given, or -1
// with errno set. Bytes before the fault are handed over first, and only the call after them
// fails, so one fread can return some bytes and still leave the stream in error.
ssize_t readFailing(void* cookie, char* buffer, std::size_t size) {
  FailingSource& source = *static_cast<FailingSource*>(cookie);
  if (source.position >= source.failAt) {
    errno = EIO;
    return -1;
  }
  std::size_t n = source.failAt - source.position;
  if (n > size) n = size;
  std::memcpy(buffer, source.text.data() + source.position, n);
  source.position += n;
  return static_cast<ssize_t>(n);
}

TEST(LineReader, AReadErrorPartWayIsNoEndOfFile) {
  // Lines of 9 bytes, over two 64 KiB blocks and more.
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "k%05d:v\n", i);
    text += line;
  }
  // The faults fall before the first byte, inside a line, right after an LF, at the end of a 64
  // KiB block, just behind it, and far into the file.
  for (std::size_t failAt :
       {std::size_t{0}, std::size_t{4}, std::size_t{9}, std::size_t{65536},
        std::size_t{65540}, std::size_t{150000}}) {
    for (std::size_t blockSize : {std::size_t{7}, kDefaultReadBlockSize}) {
      // New for each reader, since its position moves on. It is declared before the reader, so it
      // outlives the stream that points to it.
      FailingSource source{text, failAt};
      cookie_io_functions_t io = {readFailing, nullptr, nullptr, nullptr};
      LineReader reader(fopencookie(&source, "r", io), blockSize);
      std::vector<std::string> lines;
      Line line;
      while (reader.readLine(&line))
        lines.emplace_back(line.text.begin, line.text.end);
      // The whole lines before the fault, then what the fault left of the
      // next one, as the end of a file would.
      const std::size_t whole = failAt / 9;
      // A fault at 9 gives two lines, the second empty. A fault at 65540 leaves 7282 whole lines,
      // 65538 bytes, and then the 2 bytes "k0".
      ASSERT_EQ(lines.size(), whole + 1)
          << failAt << ", block size " << blockSize;
      for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], text.substr(i * 9, i < whole ? 8 : failAt % 9))
            << failAt << ", block size " << blockSize << ", line " << i;
      EXPECT_EQ(reader.status().outcome, ReadStatus::kReadError) << failAt;
      EXPECT_EQ(reader.status().error, EIO) << failAt;
    }
  }
}
#endif

TEST(LineReader, AWholeFileAndAMissingOneAreTold) {
  TempFile file("a\nb");
  LineReader whole(file.path());
  Line line;
  // Reads to the end first, because the status is kWhole from the moment the file is open and
  // tells of a whole file only once readLine has returned false.
  while (whole.readLine(&line)) {
  }
  EXPECT_EQ(whole.status().outcome, ReadStatus::kWhole);
  const std::string missing = ::testing::TempDir() + "no such folder/a.ini";
  LineReader none(missing.c_str());
  EXPECT_FALSE(none.readLine(&line));
  EXPECT_EQ(none.status().outcome, ReadStatus::kCannotOpen);
  EXPECT_EQ(none.status().error, ENOENT);
}

}  // namespace
