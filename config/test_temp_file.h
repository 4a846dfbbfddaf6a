// For the tests: a file of given bytes in the test's temporary folder.
#ifndef AMBERSHORE_CONFIG_TEST_TEMP_FILE_H_
#define AMBERSHORE_CONFIG_TEST_TEMP_FILE_H_

#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

// Written when made, removed again when the test ends. The name holds the
// test's own and a random number, so that tests run at once never share a
// file.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes) {
    const ::testing::TestInfo* test =
        ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = ::testing::TempDir() + test->test_suite_name() + "_" +
            test->name() + "_" + std::to_string(std::random_device{}()) +
            ".ini";
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    EXPECT_NE(file, nullptr) << path_;
    if (file == nullptr) return;
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
  }
  ~TempFile() { std::remove(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

#endif  // AMBERSHORE_CONFIG_TEST_TEMP_FILE_H_
