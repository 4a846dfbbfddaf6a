#include "checker/checks.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Writes |bytes| to a file of the test's own and checks its encoding.
std::vector<Finding> encodingFindings(const std::string& bytes) {
  const fs::path path =
      fs::temp_directory_path() /
      (std::string("ambershore-file-check-") +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  Findings findings;
  const bool text = checkFileEncoding(path.string(), findings);
  fs::remove(path);
  EXPECT_EQ(text, findings.inOrder().empty());
  return findings.inOrder();
}

// |text| in UTF-16, little-endian or big-endian, without a byte-order mark.
std::string utf16(const std::string& text, bool littleEndian) {
  std::string bytes;
  for (char c : text) {
    if (!littleEndian) bytes += '\0';
    bytes += c;
    if (littleEndian) bytes += '\0';
  }
  return bytes;
}

TEST(CheckFileEncoding, TextThatTheLineReaderSplitsPasses) {
  for (const std::string& bytes :
       {std::string("[Settings]\nMod Directory:\n"),
        std::string("[Settings]\r\nMod Directory:\r\n"), std::string(""),
        std::string("one line, no line end"),
        // A CR inside a line, with LF line ends, is an ordinary character.
        std::string("Name: A\rB\n"),
        // A NUL here and there is no UTF-16.
        std::string("Name: A\0B\nType: t\n", 18)})
    EXPECT_EQ(encodingFindings(bytes).size(), 0u) << bytes;
}

TEST(CheckFileEncoding, Utf16IsOneErrorThatNamesIt) {
  const std::string text = "[Settings]\r\nMod Directory:\r\n";
  for (const std::string& bytes :
       {"\xFF\xFE" + utf16(text, true), "\xFE\xFF" + utf16(text, false),
        utf16(text, true), utf16(text, false)}) {
    const std::vector<Finding> found = encodingFindings(bytes);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].severity, Severity::kError);
    EXPECT_EQ(found[0].line, 0);
    EXPECT_EQ(found[0].text.rfind("the file is in UTF-16", 0), 0u);
  }
}

TEST(CheckFileEncoding, LinesEndingInCrAloneAreOneError) {
  // Long enough that the LF test looks past the first block read.
  std::string bytes;
  while (bytes.size() < 200 * 1024) bytes += "Name: a modification\r";
  const std::vector<Finding> found = encodingFindings(bytes);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].severity, Severity::kError);
  EXPECT_EQ(found[0].text.rfind("the lines of the file end in CR alone", 0),
            0u);
  // One LF anywhere, even at the very end, and the reader splits lines.
  EXPECT_EQ(encodingFindings(bytes + "\n").size(), 0u);
}

}  // namespace
