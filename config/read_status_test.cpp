/*
 * Checks that a reader's status tells a file read to its end from one that could not be opened,
 * failed part way or is not a regular file, and that describeReadStatus puts this into words. The
 * section and catalogue readers fill a ReadStatus passed to them, while a LineReader is asked
 * through status() once readLine has returned false. Most failures come from real paths; with
 * glibc, a stream made to fail at a chosen byte tests errors in the middle of a file.
 */
#include "config/read_status.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "config/catalogue_reader.h"
#include "config/line_reader.h"
#include "config/section_reader.h"
#include "config/test_temp_file.h"

namespace {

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
    // Compares pointers, which works because the list holds the very pointer that whole.path()
    // returned. Null and "" are expected to count as missing files, with ENOENT.
    const ReadStatus::Outcome expected =
        path == whole.path() ? ReadStatus::kWhole : ReadStatus::kCannotOpen;
    const int error = path == whole.path() ? 0 : ENOENT;
    // Starts from values that no case expects, so the test fails if a reader leaves the status
    // untouched, also on success, where it must be set to kWhole and 0.
    ReadStatus settings{ReadStatus::kReadError, -1};
    readSection(path, "Settings", AllowDuplicates::kNo, nullptr, &settings);
    EXPECT_EQ(settings.outcome, expected) << (path ? path : "null");
    EXPECT_EQ(settings.error, error) << (path ? path : "null");
    ReadStatus catalogue{ReadStatus::kReadError, -1};
    readModifications(path, "Modifications", out, nullptr, &catalogue);
    EXPECT_EQ(catalogue.outcome, expected) << (path ? path : "null");
    EXPECT_EQ(catalogue.error, error) << (path ? path : "null");
  }
  EXPECT_EQ(out.str(), "");
}

#ifdef __linux__
// The process's own memory read from address 0, which no program maps: a
// regular file whose first read fails.
TEST(ReadStatus, ReadersReportAReadError) {
  const char* path = "/proc/self/mem";
  ReadStatus settings;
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
  // The process id keeps test runs side by side apart, as mkfifo fails when the name already
  // exists.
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
    EXPECT_EQ(describeReadStatus("Ambershore.ini", catalogue),
              "Ambershore.ini: not a regular file");
  }
#ifndef _WIN32
  std::remove(fifo.c_str());
#endif
}

#ifdef __GLIBC__
// A stream that gives the bytes of |text| up to |failAt| and then fails.
struct FailingSource {
  std::string text;
  std::size_t failAt;
  std::size_t position = 0;
};

// Read callback for fopencookie: returns the number of bytes given, or -1 with errno set. What is
// left before failAt is handed out first, so with failAt 4 and a larger buffer one call gives 4
// bytes and the next one fails. A return of 0 would mean the end of the file instead.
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
  // Faults before the first byte, within a line, right after a line, at the end of a 64 KiB block,
  // just past it, and in the third block.
  for (std::size_t failAt :
       {std::size_t{0}, std::size_t{4}, std::size_t{9}, std::size_t{65536},
        std::size_t{65540}, std::size_t{150000}}) {
    for (std::size_t blockSize : {std::size_t{7}, kDefaultReadBlockSize}) {
      // Made anew for each run, as position moves on with the reading, and declared before the
      // reader that reads through its address.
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
      ASSERT_EQ(lines.size(), whole + 1)
          << failAt << ", block size " << blockSize;
      // With failAt 65540, whole is 7282 and 65540 % 9 is 2, so the last line is "k0"; with failAt
      // 9 it is empty. The lines before it compare 8 characters, leaving out the LF.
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
  // Reads to the end first, since the outcome is settled once readLine has returned false.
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
