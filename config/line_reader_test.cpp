#include "config/line_reader.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// A file of the given bytes in the test's temporary folder, removed again
// when the test ends.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes) {
    const ::testing::TestInfo* test =
        ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = ::testing::TempDir() + "line_reader_" + test->name() + "_" +
            std::to_string(std::random_device{}()) + ".ini";
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    EXPECT_NE(file, nullptr) << path_;
    if (file == nullptr) return;
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
  }
  ~TempFile() { std::remove(path_.c_str()); }
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

// Every line the reader gives, each as the text its consumers see (up to
// the first NUL).
Lines readAll(const char* path, std::size_t blockSize) {
  LineReader reader(path, blockSize);
  Lines lines;
  char input[kLineBufferSize];
  while (reader.readLine(input)) lines.emplace_back(input);
  return lines;
}

std::string bytes(const char* text, std::size_t size) {
  return std::string(text, size);
}

// Small blocks put every line break and every CR on a block boundary.
const std::size_t kBlockSizes[] = {1, 2, 3, 7, kDefaultReadBlockSize};

TEST(LineReader, SplitsLinesByTheFileRules) {
  const std::string a255(255, 'a');
  const std::string a254(254, 'a');
  struct Case {
    const char* what;
    std::string file;
    Lines lines;
  } cases[] = {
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
      {"255 characters", a255 + "\nb", {a255, "b"}},
      {"255 characters and CR LF", a255 + "\r\nb", {a255, "b"}},
      {"255 characters and CR as a character",
       a254 + "\r\r\nb",
       {a254 + "\r", "b"}},
      {"256 characters", a255 + "z\nnext\n", {a255, "next", ""}},
      {"256 characters and CR LF", a255 + "z\r\nnext", {a255, "next"}},
      {"256 characters, the last a CR", a255 + "\r\r\nnext", {a255, "next"}},
      {"long last line without LF", a255 + "zz", {a255}},
      {"long line ending the file with LF", a255 + "zz\n", {a255, ""}},
      {"very long line", std::string(100000, 'a') + "\nend", {a255, "end"}},
      {"rest of a long line is no line",
       a255 + "X: y\n[S]\nend",
       {a255, "[S]", "end"}},
  };
  for (const Case& c : cases) {
    TempFile file(c.file);
    for (std::size_t blockSize : kBlockSizes)
      EXPECT_EQ(readAll(file.path(), blockSize), c.lines)
          << c.what << ", block size " << blockSize;
  }
}

TEST(LineReader, TellsWhetherTheLastLineWasCut) {
  const std::string a255(255, 'a');
  const std::string a254(254, 'a');
  struct Case {
    const char* what;
    std::string file;
    std::vector<bool> cut;  // for each line
  } cases[] = {
      {"short lines", "a\nb", {false, false}},
      {"255 characters", a255 + "\nb", {false, false}},
      {"255 characters and CR LF", a255 + "\r\n", {false, false}},
      {"254 characters and a CR as a character",
       a254 + "\r\r\n",
       {false, false}},
      {"256 characters", a255 + "z\nnext", {true, false}},
      {"256 characters, the last a CR", a255 + "\r\r\nnext", {true, false}},
      {"long last line without LF", a255 + "zz", {true}},
      {"long line ending the file with LF", a255 + "zz\n", {true, false}},
  };
  for (const Case& c : cases) {
    TempFile file(c.file);
    for (std::size_t blockSize : kBlockSizes) {
      LineReader reader(file.path(), blockSize);
      char input[kLineBufferSize];
      std::vector<bool> cut;
      while (reader.readLine(input)) cut.push_back(reader.lastLineCut());
      EXPECT_EQ(cut, c.cut) << c.what << ", block size " << blockSize;
    }
  }
}

TEST(LineReader, NoLineWithoutAFile) {
  EXPECT_EQ(readAll(nullptr, kDefaultReadBlockSize), Lines());
  EXPECT_EQ(readAll("", kDefaultReadBlockSize), Lines());
  std::string missing = ::testing::TempDir() + "no such folder/none.ini";
  EXPECT_EQ(readAll(missing.c_str(), kDefaultReadBlockSize), Lines());
}

TEST(LineReader, StaysAtTheEndAndLeavesTheBufferAlone) {
  TempFile file("only");
  LineReader reader(file.path());
  char input[kLineBufferSize];
  ASSERT_TRUE(reader.readLine(input));
  EXPECT_STREQ(input, "only");
  input[0] = 'x';
  EXPECT_FALSE(reader.readLine(input));
  EXPECT_FALSE(reader.readLine(input));
  EXPECT_STREQ(input, "xnly");
}

TEST(LineReader, BlockSizeDoesNotChangeTheLines) {
  // Lines of every length up to well beyond the limit, with CR, CR LF and
  // NUL in all places, across many block boundaries.
  std::mt19937 random(20240601);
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
  Lines expected = readAll(file.path(), kDefaultReadBlockSize);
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
